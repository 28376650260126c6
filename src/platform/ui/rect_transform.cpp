/*
 * Computes a UI element's rectangle from its parent's and keeps its anchored position and its
 * Transform in step. Sizes are worked out on demand up the parent chain, while positions are
 * reconciled by Sync, which remembers the local position and anchor reference it last saw. Setters
 * that affect placement sync before the change, to take in a move made on the Transform, and again
 * after it. World corners, screen bounds and hit tests sync the whole chain first.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(RectTransform);

namespace {
Vec2 LocalXY(const Transform& t) { return {t.localPosition().x, t.localPosition().y}; }
void SetLocalXY(Transform& t, Vec2 p) { t.SetLocalPosition({p.x, p.y, t.localPosition().z}); }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

RectTransform* RectTransform::Ensure(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

// Looks at the immediate parent only. A plain object in between ends the chain, and the element is
// then laid out as if its parent had no size.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->sceneObject()->GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::rect() const {
    Vec2 parentSize(0.f);
    if (auto* p = parentRect()) parentSize = p->rect().size;
    // Under a parent 1080 wide, anchors 0 to 1 with a size delta of -40 give 1040; a pivot of 0.5
    // puts the left edge at -520.
    Vec2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot * size, size};
}

Vec2 RectTransform::AnchorReference() const {
    UiRect parent;
    if (auto* p = parentRect()) parent = p->rect();
    Vec2 lo = parent.min + parent.size * _anchorMin;
    Vec2 hi = parent.min + parent.size * _anchorMax;
    return lo + (hi - lo) * _pivot;
}

void RectTransform::Sync() const {
    Transform& t = transform();
    Vec2 ref = AnchorReference();
    Vec2 local = LocalXY(t);
    // Before the first sync there is nothing to compare with, so the stored anchored position wins
    // over the transform.
    if (_synced && local != _syncedLocal) {
        // Someone moved the transform: that is where the element now is.
        _anchoredPosition = local - _anchorRefSeen;
    }
    Vec2 placed = ref + _anchoredPosition;
    if (placed != local) SetLocalXY(t, placed);
    _syncedLocal = placed;
    _anchorRefSeen = ref;
    _synced = true;
}

void RectTransform::SyncChain() const {
    if (const RectTransform* p = parentRect()) p->SyncChain();
    Sync();
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Without this first sync, a pending move of the transform would look new to the second one
    // and overwrite v.
    Sync();
    _anchoredPosition = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    // No sync is needed, as the element's anchor reference does not depend on its own size.
    // Children pick up the new size at their next sync.
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    Touch();
}

uint64_t RectTransform::lastChangeInChain() const {
    uint64_t latest = 0;
    for (const RectTransform* r = this; r; r = r->parentRect()) latest = std::max(latest, r->_changedAt);
    return latest;
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(_anchorMin, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    Touch();
    Sync();
}

void RectTransform::SetPivot(Vec2 v) {
    Sync();
    if (v == _pivot) return;
    _pivot = v;
    Touch();
    Sync();
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    SyncChain();
    UiRect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.min.x, r.min.y, 0.f}), t.TransformPoint({r.min.x, r.max().y, 0.f}),
            t.TransformPoint({r.max().x, r.max().y, 0.f}), t.TransformPoint({r.max().x, r.min.y, 0.f})};
}

UiRect RectTransform::ScreenRect() const {
    // The bounds are axis-aligned, so for a rotated element they are larger than the element
    // itself.
    auto c = GetWorldCorners();
    Vec2 lo(c[0].x, c[0].y), hi = lo;
    for (auto& p : c) {
        lo = glm::min(lo, Vec2(p.x, p.y));
        hi = glm::max(hi, Vec2(p.x, p.y));
    }
    return {lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    auto c = GetWorldCorners();
    Vec2 q[4] = {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}};
    // The cross product of the diagonals is twice the area. A collapsed quad has to be refused
    // here, since its edge tests could all come out near zero and pass.
    float area = Cross(q[2] - q[0], q[3] - q[1]);
    if (std::abs(area) < 1e-6f) return false;
    // Inside a convex quad: on the same side of all four edges (either winding).
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        float s = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
        // The small tolerance counts points on an edge as inside.
        if (s > 1e-4f) anyPositive = true;
        if (s < -1e-4f) anyNegative = true;
    }
    return !(anyPositive && anyNegative);
}
