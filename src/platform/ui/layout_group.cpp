/*
 * Lines up a group's active children in a row or column and tells when that has to be done again.
 * Enabling a group lists it with the UI event system and marks it dirty. NeedsArrange compares the
 * current state with the record that Arrange left: the parent, the children in order, their
 * positions and a change stamp. Arrange must therefore refresh that record on each path out.
 */
#include "platform/ui/layout_group.h"

#include <vector>

#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(VerticalLayoutGroup);

namespace {
// An object waiting to be destroyed takes no room, even while it is still among the children.
bool Arranged(const SceneObject* o) { return o->activeSelf() && !o->destroyRequested(); }
}  // namespace

void LayoutGroup::OnEnable() {
    // Children may have been moved by hand while the group was disabled, so the first look after
    // enabling arranges them.
    SetDirty();
    Engine::Current().Module<UiEventSystem>().AddLayoutGroup(this);
}

void LayoutGroup::OnDisable() {
    if (UiEventSystem* ui = UiEventSystem::Find()) ui->RemoveLayoutGroup(this);
}

bool LayoutGroup::NeedsArrange() const {
    if (_dirty || transform().parent() != _arrangedUnder) return true;  // moved under another rectangle
    const RectTransform* self = sceneObject()->GetComponent<RectTransform>();
    // Stamps only grow, so one above _arrangedAt was taken after the last arrangement. The chain
    // is checked because a stretched rectangle resizes with those above it.
    if (!self || self->lastChangeInChain() > _arrangedAt) return true;
    size_t i = 0;
    for (const Transform* c : transform().children()) {
        if (!Arranged(c->sceneObject())) continue;
        if (i == _placed.size()) return true;  // a child came
        const Placed& p = _placed[i++];
        // Comparing slot by slot also catches a reorder that leaves the count the same.
        if (p.transform != c) return true;
        const RectTransform* r = p.rect.get();
        if (!r || r->changedAt() > _arrangedAt) return true;
        if (Vec2(c->localPosition().x, c->localPosition().y) != p.local) return true;  // moved off its place
    }
    return i != _placed.size();  // a child went
}

void LayoutGroup::Arrange() {
    _dirty = false;
    _placed.clear();
    _arrangedUnder = transform().parent();
    RectTransform* self = RectTransform::Ensure(sceneObject());
    UiRect area = self->rect();
    std::vector<RectTransform*> children;
    for (Transform* c : transform().children()) {
        SceneObject* o = c->sceneObject();
        if (!Arranged(o)) continue;
        children.push_back(RectTransform::Ensure(o));
    }
    // Leaving here also keeps the unsigned size() - 1 below from wrapping around at zero.
    if (children.empty()) {
        _arrangedAt = RectTransform::changeCount();
        return;
    }

    int main = horizontal() ? 0 : 1;
    int cross = 1 - main;
    float total = _spacing * static_cast<float>(children.size() - 1);
    for (auto* c : children) total += c->rect().size[main];

    Vec2 innerMin = area.min + Vec2(_padding.left, _padding.bottom);
    Vec2 innerSize = area.size - Vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
    float alignX = HorizontalFraction(_childAlignment);
    float alignY = VerticalFraction(_childAlignment);
    float mainAlign = main == 0 ? alignX : 1.f - alignY;  // a column runs from the top down
    float crossAlign = cross == 0 ? alignX : alignY;
    // Three children 100 wide with spacing 10 total 320; centred in 500 they start at 90, then 200
    // and 310. A line too long for the space gives a negative start unless it is aligned to its
    // beginning.
    float cursor = (innerSize[main] - total) * mainAlign;

    for (auto* c : children) {
        Vec2 size = c->rect().size;
        Vec2 min;
        if (main == 0) {
            min.x = innerMin.x + cursor;
        } else {
            min.y = innerMin.y + innerSize.y - cursor - size.y;
        }
        min[cross] = innerMin[cross] + (innerSize[cross] - size[cross]) * crossAlign;
        cursor += size[main] + _spacing;
        // Where the child's pivot must be, in this object's local space.
        Vec2 pivotAt = min + c->pivot() * size;
        Transform& t = c->transform();
        // A child never synced yet would take the move below for its first
        // placement and put itself back at its anchored position.
        c->Sync();
        Vec3 lp = t.localPosition();
        if (pivotAt != Vec2(lp.x, lp.y)) t.SetLocalPosition({pivotAt.x, pivotAt.y, lp.z});
        // Takes the move into the anchored position, so a later sync keeps the child here.
        c->Sync();
        // The position is read back after the sync because NeedsArrange compares it exactly, and
        // the sync may have rounded it.
        _placed.push_back({&t, Ref<RectTransform>(c), Vec2(t.localPosition().x, t.localPosition().y)});
    }
    // Stamped last, so that rectangles added by Ensure during this pass do not ask for another
    // one.
    _arrangedAt = RectTransform::changeCount();
}
