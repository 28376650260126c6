/*
 * Moves a content rectangle behind a viewport and keeps it from leaving gaps at the edges.
 * Dragging and setting a normalized position both shift the content through MoveContent, and
 * dragging clamps right away. LateUpdate clamps again only when something the clamp depends on has
 * changed since the last one. The measuring is done in the space of the content's parent, where
 * the content's local position lives, so a difference between edges can be added to it directly.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

REGISTER_COMPONENT(ScrollView);

RectTransform* ScrollView::viewport() const {
    // With no viewport assigned, the scroll view's own rectangle serves as one.
    if (auto* v = _viewport.get()) return v;
    return RectTransform::Ensure(sceneObject());
}

bool ScrollView::GetBounds(Bounds& contentBounds, Bounds& view) const {
    RectTransform* c = _content.get();
    RectTransform* v = viewport();
    if (!c || !v || !c->transform().parent()) return false;
    const Transform& parent = *c->transform().parent();
    auto toParent = [&](RectTransform* r) {
        // Starts inside out, so the first corner sets both ends. Going through all four corners
        // gives the enclosing box even when the rectangle is rotated.
        Bounds b{Vec2(1e30f), Vec2(-1e30f)};
        for (const Vec3& w : r->GetWorldCorners()) {
            Vec3 p = parent.InverseTransformPoint(w);
            b.min = glm::min(b.min, Vec2(p.x, p.y));
            b.max = glm::max(b.max, Vec2(p.x, p.y));
        }
        return b;
    };
    contentBounds = toParent(c);
    view = toParent(v);
    return true;
}

// Expects content to be set when delta is not zero; the callers check that first.
void ScrollView::MoveContent(Vec2 delta) {
    if (delta.x == 0.f && delta.y == 0.f) return;
    RectTransform* c = _content.get();
    Transform& t = c->transform();
    Vec3 lp = t.localPosition();
    t.SetLocalPosition({lp.x + delta.x, lp.y + delta.y, lp.z});
    // Stores the move in the anchored position, so it survives a later change of the parent's
    // rectangle.
    c->Sync();
}

bool ScrollView::ClampInputsChanged() const {
    const RectTransform* c = _content.get();
    const RectTransform* v = viewport();
    if (_clampedMoves == 0 || c != _clampedContent || v != _clampedView) return true;
    // The same missing content or viewport as last time leaves nothing to clamp.
    if (!c || !v) return false;
    if (c->transform().parent() != _clampedParent) return true;
    // Both kinds of stamp are needed: one follows moves of the transforms, the other changes of
    // size, anchors or pivot.
    return c->transform().lastChangeInHierarchy() > _clampedMoves ||
           v->transform().lastChangeInHierarchy() > _clampedMoves || c->lastChangeInChain() > _clampedRects ||
           v->lastChangeInChain() > _clampedRects;
}

void ScrollView::LateUpdate() {
    if (!ClampInputsChanged()) return;
    Clamp();
    if (UiEventSystem* ui = UiEventSystem::Find()) ui->CountLayout();
}

void ScrollView::Clamp() {
    Bounds content, view;
    // Whatever happens below, the stamps say what this clamp saw.
    struct Record {
        ScrollView& s;
        // Being a destructor, this runs on the early return too, and after MoveContent, so the
        // clamp's own move is not taken for a new change on the next frame.
        ~Record() {
            s._clampedContent = s._content.get();
            s._clampedView = s.viewport();
            s._clampedParent = s._clampedContent ? s._clampedContent->transform().parent() : nullptr;
            s._clampedMoves = Transform::changeCount();
            s._clampedRects = RectTransform::changeCount();
        }
    } record{*this};
    if (!GetBounds(content, view)) return;
    Vec2 delta(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        float cSize = content.max[axis] - content.min[axis];
        float vSize = view.max[axis] - view.min[axis];
        if (cSize <= vSize) {
            // Small content sits at the top (y) or the left (x).
            delta[axis] = axis == 1 ? view.max[axis] - content.max[axis] : view.min[axis] - content.min[axis];
        } else if (content.min[axis] > view.min[axis]) {
            // With a view from 0 to 100 and content from 10 to 310, a gap of 10 shows at the low
            // edge, so the content moves by -10.
            delta[axis] = view.min[axis] - content.min[axis];
        } else if (content.max[axis] < view.max[axis]) {
            delta[axis] = view.max[axis] - content.max[axis];
        }
    }
    MoveContent(delta);
}

void ScrollView::Drag(Vec2 pixelDelta) {
    RectTransform* c = _content.get();
    if (!c || !isActiveAndEnabled() || !c->transform().parent()) return;
    const Transform& parent = *c->transform().parent();
    // Subtracting the converted origin removes the parent's position and leaves its scale and
    // rotation. Under a scale of 2, a drag of 10 pixels moves the content 5 units.
    Vec3 origin = parent.InverseTransformPoint(Vec3(0.f));
    Vec3 moved = parent.InverseTransformPoint(Vec3(pixelDelta.x, pixelDelta.y, 0.f));
    Vec2 delta(moved.x - origin.x, moved.y - origin.y);
    if (!_horizontal) delta.x = 0.f;
    if (!_vertical) delta.y = 0.f;
    MoveContent(delta);
    Clamp();
}

Vec2 ScrollView::normalizedPosition() const {
    Bounds content, view;
    if (!GetBounds(content, view)) return Vec2(0.f);
    Vec2 out(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
        // 0 means the low edges (left, bottom) meet and 1 the high edges. A view from 0 to 100
        // over content from -50 to 250 hides 200, which gives 0.25. Content that fits reports 0.
        out[axis] = hidden > 1e-4f ? std::clamp((view.min[axis] - content.min[axis]) / hidden, 0.f, 1.f) : 0.f;
    }
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    Bounds content, view;
    if (!GetBounds(content, view)) return;
    Vec2 delta(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
        if (hidden <= 1e-4f) continue;
        // The reverse of normalizedPosition: 0.25 with 200 hidden puts the low edge 50 below the
        // view's. Clamping p keeps the content covering the view, and an axis with nothing hidden
        // is left where it is.
        float wantMin = view.min[axis] - std::clamp(p[axis], 0.f, 1.f) * hidden;
        delta[axis] = wantMin - content.min[axis];
    }
    MoveContent(delta);
}
