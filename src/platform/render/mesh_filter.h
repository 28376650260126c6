#pragma once
#include "platform/object/component.h"
#include "platform/render/mesh.h"

// Gives its object a mesh; renderers, mesh colliders and paintable
// textures read it. Bend deformers write the deformed copy they draw.
class MeshFilter : public Component {
public:
    Ref<Mesh> mesh;
    FIELDS(mesh)
};
