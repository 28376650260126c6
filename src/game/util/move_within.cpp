#include "game/util/move_within.h"

#include <algorithm>

#include "platform/object/transform.h"

void MoveWithin(Transform& tool, const Vec3& step, const Vec2& min, const Vec2& max) {
    const Vec3 p = tool.position();
    // Not std::clamp: borders set the wrong way round still pin the tool, never crash.
    auto bound = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    tool.SetPosition(Vec3(bound(p.x + step.x, min.x, max.x), bound(p.y + step.y, min.y, max.y), p.z));
}
