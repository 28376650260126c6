#include "game/painting/brush_hit.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/input/input_manager.h"
#include "platform/scene/find.h"
#include "platform/object/component_registry.h"
#include "platform/physics/collision.h"
#include "platform/scene/find.h"

REGISTER_COMPONENT(BrushHit);

void BrushHit::Awake() { _brushController.Reset(FindObjectOfType<BrushController>(true)); }

BrushController* BrushHit::controller() {
    // A brush model made before the controller finds it on its first contact.
    if (!_brushController) _brushController.Reset(FindObjectOfType<BrushController>(true));
    return _brushController.get();
}

void BrushHit::OnEnable() {
    BrushController::OnStartedPainting.Add(this, &BrushHit::OpenClick);
    InputManager::OnPointerUp.Add(this, &BrushHit::CloseClick);
}

void BrushHit::OnDisable() {
    BrushController::OnStartedPainting.Remove(this, &BrushHit::OpenClick);
    InputManager::OnPointerUp.Remove(this, &BrushHit::CloseClick);
}

void BrushHit::OpenClick() { _isPainting = true; }

void BrushHit::CloseClick() {
    _isPainting = false;
    // Forgetting the previous contact keeps the next stroke from being joined to the end of this
    // one.
    _isGetLastPoint = false;
}

void BrushHit::FixedUpdate() { _touching = false; }

void BrushHit::OnCollisionStay(const Collision& collision) {
    if (collision.contacts.empty()) return;
    _touching = true;
    _contactFromTip = collision.contacts.front().point - transform().position();
    Contact(collision.contacts.front().point);
}

void BrushHit::LateUpdate() {
    // Contacts come at the physics rate, the brush moves at the frame rate:
    // with more frames than physics steps a second, a stroke's turns would
    // fall between contacts and be cut short. Where the tip has moved since
    // the last step that found it on the wall, it still touches it there.
    if (!_touching || !_isPainting) return;
    const Vec3 point = transform().position() + _contactFromTip;
    if (glm::distance(point, _lastPoint) < kFrameStepMin) return;
    Contact(point);
}

void BrushHit::Contact(const Vec3& point) {
    // While the brush fills, the blob replaces the stroke.
    if (BrushController* c = controller(); c && c->IsFiil()) return;
    _newPoint = point;
    // Must run before _lastPoint is overwritten, since the gap is measured from the old contact.
    // The flag set below takes effect at the next contact, so a stroke's first contact has no gap
    // to fill.
    SendHitEvent();
    _lastPoint = _newPoint;
    if (_isPainting) _isGetLastPoint = true;
}

float BrushHit::Spacing() {
    // Stamps further apart than half their radius leave a stroke with
    // narrow necks between them; the smallest brush is thinner than the
    // spacing a big one needs.
    BrushController* c = controller();
    const Brush* b = c ? c->brush() : nullptr;
    const float radius = b ? b->Thickness() : 0.f;
    return radius > 0.f ? std::min(Interval, radius * 0.5f) : Interval;
}

void BrushHit::SendHitEvent() {
    if (_isGetLastPoint) {
        _distance = glm::distance(_lastPoint, _newPoint);
        const float spacing = Spacing();
        if (_distance > spacing) {
            const int n = static_cast<int>(_distance / spacing);
            for (int i = 0; i < n; ++i) {
                const float t = std::clamp(static_cast<float>(i) / n, 0.f, 1.f);
                _wayPoint = _lastPoint + (_newPoint - _lastPoint) * t;
                OnHit.Raise(_wayPoint);
            }
        }
    }
    OnHit.Raise(_newPoint);
}
