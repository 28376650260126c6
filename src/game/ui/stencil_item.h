#pragma once
#include "game/shared/menu_item.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace Item {

// A stencil of the tool menu: shows the stencil's picture and hands its template on.
class StencilItem : public MenuItem {
public:
    struct StencilItemDTO : DTO {
        StencilItemDTO(Transform* itemTransform, SceneObject* stencil) : DTO(itemTransform), stencil(stencil) {}
        SceneObject* stencil = nullptr;  // the template, not an instance
    };

    Ref<Image> _image;
    Ref<Sprite> _stencilSprite;
    Ref<SceneObject> _stencil;
    FIELDS(_image, _stencilSprite, _stencil)

    Sprite* StencilSprite() const { return _stencilSprite.get(); }
    void SetStencilSprite(Sprite* sprite) { _stencilSprite.Reset(sprite); }
    SceneObject* Stencil() const { return _stencil.get(); }
    void SetStencil(SceneObject* stencilTemplate) { _stencil.Reset(stencilTemplate); }

    void FireEvent() override;

protected:
    void Awake() override;
};

}  // namespace Item
