#include "game/painting/paintter.h"

#include <algorithm>

#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/painting/brush_hit.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/object/transform.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/sphere_painter.h"

REGISTER_COMPONENT(Paintter);

namespace {
const Quat kIdentity(1.f, 0.f, 0.f, 0.f);
}

void Paintter::OnEnable() {
    _listening = _brushHit;
    if (_listening) _listening->OnHit.Add(this, &Paintter::PaintWithDecal);
    BrushController::OnBrushFilled.Add(this, &Paintter::FillPaint);
}

void Paintter::OnDisable() {
    _lastFill.valid = false;
    _fillClock = 0.f;
    _fillStamps = 0;
    // Leave the tip it listened to, even if the property changed meanwhile.
    if (_listening) _listening->OnHit.Remove(this, &Paintter::PaintWithDecal);
    _listening.Reset();
    BrushController::OnBrushFilled.Remove(this, &Paintter::FillPaint);
}

float Paintter::StampAngle() const {
    // The stamp turns with the brush, which turns the tip's parent.
    if (!_brushHit) return 0.f;
    const Transform* parent = _brushHit->transform().parent();
    return parent ? GetSignedAngle(parent->localEulerAngles().z) : 0.f;
}

void Paintter::PaintWithDecal(Vec3 point) {
    if (_paintSphere) _paintSphere->SetRadius(kFillStartRadius);
    _lastFill.valid = false;
    _fillClock = 0.f;
    _fillStamps = 0;
    if (!_paintDecal || !_brush) return;
    _paintDecal->SetColor(_brush->Color());
    _paintDecal->SetRadius(_brush->Thickness());
    _paintDecal->SetAngle(StampAngle());
    _lastContactPoint = point;
    _paintDecal->HandleHitPoint(false, 0, 1.f, 0, point, kIdentity);
}

void Paintter::FillPaint() {
    if (!_paintSphere || !_brush) return;
    // The blob grows in steps of a 60 Hz frame, whatever the frame rate: each
    // step lays its soft rim over the last one's, so a stamp every frame
    // would soak the rim darker, and spread the paint further, the more
    // frames a second there are. The steps count from the moment the fill
    // was due, which falls inside a frame.
    const BrushController* controller = _brushHit ? _brushHit->controller() : nullptr;
    const float filling = controller && controller->IsFiil() ? controller->FillingTime() : _fillClock;
    _fillClock += Time::deltaTime();
    const int due = 1 + static_cast<int>((filling + kFillClockSlack) / kFillStep);
    while (_fillStamps < due) {
        ++_fillStamps;
        StampFill();
    }
}

void Paintter::StampFill() {
    _paintSphere->SetRadius(std::min(_paintSphere->radius() + kFillStep * kFillGrowth, kFillMaxRadius));
    _paintSphere->SetHardness(kFillHardness);
    _paintSphere->SetColor(_brush->Color());
    _paintSphere->SetAngle(StampAngle());
    // An opaque blob grown in place repaints what it painted at full
    // strength a step ago to the same colour: only the new ring (and the
    // soft rim) changes the wall.
    const bool inPlace = _lastFill.valid && _lastFill.point == _lastContactPoint &&
                         _lastFill.color == _paintSphere->color() && _lastFill.angle == _paintSphere->angle() &&
                         _lastFill.hardness == _paintSphere->hardness() && _paintSphere->opacity() >= 1.f &&
                         _paintSphere->color().a >= 1.f;
    _paintSphere->SetInnerRadius(inPlace ? _lastFill.radius : 0.f);
    _paintSphere->HandleHitPoint(false, 0, 1.f, 0, _lastContactPoint, kIdentity);
    _paintSphere->SetInnerRadius(0.f);
    _lastFill = {true, _lastContactPoint, _paintSphere->color(), _paintSphere->angle(), _paintSphere->radius(),
                 _paintSphere->hardness()};
}
