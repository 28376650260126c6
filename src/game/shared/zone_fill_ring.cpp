/*
 * Runs a panel's ring with two tweens, one scaling the panel and one driving the arc from 360 down
 * to 0 degrees through a material property. RunFill, once past its guard, and StopFill both kill
 * the two tweens before starting anything, so no two of them pull at the same value. The zone
 * action hangs on the fill tween's completion.
 */
#include "game/shared/zone_fill_ring.h"

#include "game/extras/haptic.h"
#include "platform/log/log.h"
#include "platform/object/scene_object.h"
#include "platform/render/material.h"
#include "platform/tween/tweens.h"

void ZoneFillRing::Awake() {
    _restingScale = transform().localScale();
    if (!_fill) Log::Error(sceneObject()->name() + " (" + TypeName() + ") has no ring (_fill); its zone fills unseen.");
    SetArc(kFullArc);
}

float ZoneFillRing::Arc() const {
    if (!_fill) return kFullArc;
    Material* m = const_cast<SpriteRenderer*>(_fill.get())->material();
    return m ? m->GetFloat(kArcProperty) : kFullArc;
}

void ZoneFillRing::SetArc(float degrees) {
    if (!_fill) return;
    if (Material* m = _fill->material()) m->SetFloat(kArcProperty, degrees);
}

void ZoneFillRing::RunFill(std::function<void()> action) {
    // A refused call changes nothing: a fill already running is neither stopped nor restarted.
    if (!CanFill()) return;
    _scaleTween.Kill();
    _fillTween.Kill();
    // Grown from the resting scale, not from wherever a shrink-back stands,
    // so stepping in and out quickly never makes the panel creep larger.
    if (!_grown) _restingScale = transform().localScale();
    _grown = true;
    _scaleTween = TweenScale(transform(), _restingScale * kGrowFactor, kGrowTime);
    SetArc(kFullArc);
    _fillTween = TweenFloat(this, kFullArc, 0.f, kFillTime, [this](float arc) { SetArc(arc); })
                     .SetEase(Ease::Linear)
                     .OnComplete([action = std::move(action)] {
                         DanfelHub::Haptic::MediumImpact();
                         if (action) action();
                     });
}

void ZoneFillRing::StopFill() {
    _scaleTween.Kill();
    _fillTween.Kill();
    if (_grown) {
        // The flag drops only when the shrink has ended. With a resting scale of 1, coming back at
        // 1.05 still grows to 1.1, not to 1.155.
        _scaleTween = TweenScale(transform(), _restingScale, kGrowTime).OnComplete([this] { _grown = false; });
    }
    SetArc(kFullArc);
}
