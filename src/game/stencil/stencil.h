#pragma once
#include "game/stencil/stencil_data.h"
#include "game/shared/menu_item.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"
#include "platform/physics/layer_mask.h"
#include "platform/ui/button.h"

// The stencil tool. Holds at most one stencil being placed (see-through,
// with its apply and cancel buttons) and one pressed on the surface (opaque,
// a child of the holder, with its own cancel button). A new choice clears
// both; leaving the mode clears only the one being placed.
class Stencil : public Component {
public:
    // How far and how long the done button slides a pressed stencil off.
    static constexpr float kSlideOffDistance = -10.f;
    static constexpr float kSlideOffTime = 1.f;

    Ref<Button> _doneButton;
    LayerMask _3dButtonLayer;
    Ref<Transform> _pastedStencil;
    Color _transparentColor{1.f, 1.f, 1.f, 0.5f};
    Ref<StencilData> _stencilData;
    FIELDS(_doneButton, _3dButtonLayer, _pastedStencil, _transparentColor, _stencilData)

    // The stencil being placed, not yet pressed; none otherwise.
    Transform* CurrentStencil() const { return _currentStencil.get(); }

    // Opens a stencil record from the tool menu; other records are ignored.
    void SetStencil(const Item::MenuItem::DTO* dto);
    // Presses the stencil being placed onto the surface.
    void Apply();
    // Throws the stencil being placed away.
    void CancelCurrent();
    // The done button: slides the pressed stencil off and removes it.
    void SlideOffPasted();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetStencilColor(Transform* stencil, const Color& color);

    Ref<Transform> _currentStencil;
};
