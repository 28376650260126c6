#pragma once
#include "platform/object/component.h"
#include "platform/render/texture.h"

class Mesh;

// Keeps paint off the surface behind it, along the paint's direction, while
// a mask camera is active: tape strips and stencil shapes. Its shape is the
// mesh of its object's MeshFilter in world space (a bent strip masks as it is
// drawn). An optional shape picture cuts holes: where its alpha is below one
// half the mask lets paint through. Taking the mask away (object destroyed or
// deactivated) takes nothing off the surface: what it kept clean stays clean.
class PaintMask : public Component {
public:
    Ref<Texture> _shape;
    FIELDS(_shape)

    Mesh* mesh() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
