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
// Paintable textures draw the active masks into their mask layers and
// redraw one when its mesh, pose or shape changed, found out at the next
// stamp; MarkChanged redraws it at once, so a frame that lays a strip or
// presses a stencil pays for that one mask and no later stamp pays for many.
class PaintMask : public Component {
public:
    Ref<Texture> _shape;
    FIELDS(_shape)

    Mesh* mesh() const;
    // Redraws this mask into every paintable's mask layer now (nothing when
    // it is not active): for a change the mesh's version and the pose do not
    // show, too.
    void MarkChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
