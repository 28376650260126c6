#include "platform/ui/layout_group.h"

#include <vector>

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/rect_transform.h"

REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(VerticalLayoutGroup);

void LayoutGroup::Arrange() {
    RectTransform* self = RectTransform::Ensure(sceneObject());
    UiRect area = self->rect();
    std::vector<RectTransform*> children;
    for (Transform* c : transform().children()) {
        SceneObject* o = c->sceneObject();
        if (!o->activeSelf() || o->destroyRequested()) continue;
        children.push_back(RectTransform::Ensure(o));
    }
    if (children.empty()) return;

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
        Vec3 lp = t.localPosition();
        t.SetLocalPosition({pivotAt.x, pivotAt.y, lp.z});
        c->Sync();
    }
}
