/*
 * Carries a stencil from choice to removal. SetStencil copies the chosen template under this
 * object and tints it, Update turns a pointer lifted over a button into Apply or CancelCurrent,
 * and Apply hands the copy to the holder, from where SlideOffPasted can remove it. _currentStencil
 * refers to the copy only while it is being placed, and that is what lets leaving the mode spare a
 * pressed one.
 */
#include "game/stencil/stencil.h"

#include "game/extras/haptic.h"
#include "game/extras/sound_library.h"
#include "game/stencil/stencil_buttons.h"
#include "game/stencil/stencil_data.h"
#include "game/ui/stencil_item.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/renderer.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(Stencil);

void Stencil::Awake() {
    if (_doneButton) _doneButton->onClick.AddListener(this, &Stencil::SlideOffPasted);
}

void Stencil::OnDestroy() {
    if (_doneButton) _doneButton->onClick.RemoveListener(this, &Stencil::SlideOffPasted);
}

void Stencil::SetStencil(const Item::MenuItem::DTO* dto) {
    // The cast gives null for a null record as well as for another kind of item, so such choices
    // leave the present stencils alone.
    const auto* record = dynamic_cast<const Item::StencilItem::StencilItemDTO*>(dto);
    if (!record) return;
    if (Transform* current = CurrentStencil()) {
        StencilButtons::Remove(current);
        _currentStencil.Reset();
    }
    if (Transform* holder = _pastedStencil.get()) {
        // A copy: removing a child changes the list.
        const std::vector<Transform*> pressed = holder->children();
        for (Transform* child : pressed) StencilButtons::Remove(child);
    }
    // Checked after the clearing above, so a choice without a template still discards the old
    // stencils and leaves nothing being placed.
    if (!record->stencil) {
        Log::Error("Stencil: the chosen stencil has no template");
        return;
    }
    SceneObject* copy = Instantiate(record->stencil, &transform());
    // Templates are kept inactive in the scene; the copy is the live stencil.
    copy->SetActive(true);
    _currentStencil.Reset(&copy->transform());
    _stencilData.Reset(copy->GetComponent<StencilData>());
    SetStencilColor(&copy->transform(), _transparentColor);
}

void Stencil::SetStencilColor(Transform* stencil, const Color& color) {
    auto* paintable = stencil->sceneObject()->GetComponentInChildren<PaintableTexture>(true);
    if (!paintable) return;
    auto* renderer = paintable->GetComponent<Renderer>();
    if (!renderer) return;
    if (Material* material = renderer->material()) material->SetColor(color);
}

void Stencil::Update() {
    if (!Input::GetMouseButtonUp(0)) return;
    const bool pressedOne = _pastedStencil && !_pastedStencil->children().empty();
    // Buttons are looked for only while some stencil is being placed or is pressed on; other taps
    // end here.
    if (!CurrentStencil() && !pressedOne) return;
    Transform* hit = StencilButtons::PickUnderPointer(_3dButtonLayer);
    if (!hit) return;
    const std::string& name = hit->sceneObject()->name();
    if (name == StencilButtons::kApplyButton) {
        DanfelHub::Haptic::Selection();
        DanfelHub::PlayCue(DanfelHub::SoundCue::StencilPress);
        Apply();
    } else if (name == StencilButtons::kCancelButton) {
        DanfelHub::Haptic::Selection();
        // With nothing being placed this does no more than the haptic above: CancelCurrent finds
        // no stencil, and a pressed one is not touched.
        CancelCurrent();
    }
}

void Stencil::Apply() {
    Transform* stencil = CurrentStencil();
    if (!stencil) return;
    SetStencilColor(stencil, Color(1.f, 1.f, 1.f, 1.f));
    if (Transform* holder = _pastedStencil.get()) {
        holder->sceneObject()->SetActive(true);
        stencil->SetParent(holder, true);
    }
    // Pressed where it stays: its mask is drawn now, not at the next stroke.
    if (auto* mask = stencil->sceneObject()->GetComponentInChildren<PaintMask>()) mask->MarkChanged();
    // This is the copy's own data, taken in SetStencil, so switching the button sets leaves the
    // template as it is.
    if (StencilData* data = _stencilData.get()) {
        if (SceneObject* buttons = data->Buttons()) buttons->SetActive(false);
        if (SceneObject* applied = data->ApplyedButtons()) applied->SetActive(true);
    }
    // Only the reference is dropped, not the stencil: from here on CancelCurrent and OnDisable no
    // longer reach it.
    _currentStencil.Reset();
}

void Stencil::CancelCurrent() {
    if (Transform* current = CurrentStencil()) StencilButtons::Remove(current);
    _currentStencil.Reset();
}

void Stencil::SlideOffPasted() {
    Transform* holder = _pastedStencil.get();
    if (!holder || holder->children().empty()) return;
    Transform* pressed = holder->children().front();
    // The slide lasts a second, and a new choice may remove the stencil meanwhile. The callback
    // therefore keeps a Ref and asks it again at the end instead of holding a raw pointer.
    Ref<SceneObject> target(pressed->sceneObject());
    // The distance is relative: a stencil at x = 3 ends at x = -7.
    TweenMoveX(*pressed, kSlideOffDistance, kSlideOffTime).SetRelative().OnComplete([target] {
        if (SceneObject* o = target.get()) Destroy(o);
    });
}

void Stencil::OnDisable() {
    // Leaving the mode throws away a stencil that was never pressed on. The
    // tree is being switched off right now, so it is only marked for the end
    // of the frame; being inactive, it masks nothing meanwhile.
    if (Transform* current = CurrentStencil()) Destroy(current->sceneObject());
    _currentStencil.Reset();
}
