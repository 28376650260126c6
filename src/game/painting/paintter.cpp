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
    if (!_paintDecal || !_brush) return;
    _paintDecal->SetColor(_brush->Color());
    _paintDecal->SetRadius(_brush->Thickness());
    _paintDecal->SetAngle(StampAngle());
    _lastContactPoint = point;
    _paintDecal->HandleHitPoint(false, 0, 1.f, 0, point, kIdentity);
}

void Paintter::FillPaint() {
    if (!_paintSphere || !_brush) return;
    _paintSphere->SetRadius(std::min(_paintSphere->radius() + Time::deltaTime() * kFillGrowth, kFillMaxRadius));
    _paintSphere->SetHardness(kFillHardness);
    _paintSphere->SetColor(_brush->Color());
    _paintSphere->SetAngle(StampAngle());
    // An opaque blob grown in place repaints what it painted at full
    // strength a frame ago to the same colour: only the new ring (and the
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
