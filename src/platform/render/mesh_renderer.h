#pragma once
#include "platform/render/renderer.h"

// Draws the MeshFilter's mesh on the same object, submesh i with material i
// (one submesh: the first material).
class MeshRenderer : public Renderer {
public:
    // Defined in the source, so any use of the type links its registration too.
    ~MeshRenderer() override;
    bool castShadows = true;
    bool receiveShadows = true;
    FIELDS(sharedMaterials, sortingOrder, castShadows, receiveShadows)
};
