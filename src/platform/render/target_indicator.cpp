/*
 * Tracks a list of targets and works out where each one's marker or edge arrow belongs on the main
 * camera's screen. Enabling registers the component with the camera rig module, and disabling
 * unregisters it. The target methods edit the list by transform, while Refresh drops dead targets
 * and fills in the computed fields of the rest. Those fields are only as fresh as the last
 * Refresh.
 */
#include "platform/render/target_indicator.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_rig_module.h"

REGISTER_COMPONENT(TargetIndicator);

void TargetIndicator::OnEnable() { Engine::Current().Module<CameraRigModule>().Register(this); }

void TargetIndicator::OnDisable() {
    if (auto* rig = Engine::Current().FindModule<CameraRigModule>()) rig->Unregister(this);
}

IndicatorTarget& TargetIndicator::AddTarget(Transform* target, bool active) {
    for (auto& t : targets)
        if (t.target == target) {
            t.active = active;
            return t;
        }
    IndicatorTarget t;
    t.target.Reset(target);
    t.active = active;
    targets.push_back(t);
    // The reference points into the vector, so a later add, removal or Refresh can make it
    // invalid.
    return targets.back();
}

bool TargetIndicator::RemoveTarget(Transform* target) {
    auto it = std::remove_if(targets.begin(), targets.end(), [&](const IndicatorTarget& t) { return t.target == target; });
    bool found = it != targets.end();
    targets.erase(it, targets.end());
    return found;
}

bool TargetIndicator::SetTargetActive(Transform* target, bool active) {
    for (auto& t : targets)
        if (t.target == target) {
            t.active = active;
            return true;
        }
    return false;
}

const IndicatorTarget* TargetIndicator::Find(const Transform* target) const {
    for (auto& t : targets)
        if (t.target.get() == target) return &t;
    return nullptr;
}

void TargetIndicator::Refresh() {
    Camera* cam = Camera::main();
    // Targets whose object was destroyed are dropped.
    targets.erase(std::remove_if(targets.begin(), targets.end(), [](const IndicatorTarget& t) { return !t.target; }),
                  targets.end());
    for (auto& t : targets) {
        // Without a main camera every target is hidden, so the code past the check below can use
        // cam freely.
        t.shown = cam && t.active && t.target->sceneObject()->activeInHierarchy();
        t.onScreen = false;
        // A hidden target keeps its old positions and angle; readers must check shown first.
        if (!t.shown) continue;
        Vec4 r = cam->pixelRect();
        Vec2 center{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
        Vec3 sp = cam->WorldToScreenPoint(t.target->position());
        Vec2 p{sp.x, sp.y};
        bool inFront = sp.z > 0.f;
        // Behind the camera the projection comes out mirrored through the centre.
        if (!inFront) p = center - (p - center);
        t.screenPosition = p;
        t.onScreen = inFront && p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
        Vec2 dir = p - center;
        // A direction this short has no usable angle. It also catches a visible target at the
        // exact centre, whose angle becomes -90.
        if (glm::dot(dir, dir) < 1e-6f) dir = {0.f, -1.f};  // straight behind: point down
        t.arrowAngle = std::atan2(dir.y, dir.x) * math::kRad2Deg;
        if (t.onScreen) {
            t.arrowPosition = p;
            continue;
        }
        // Half the rectangle less the margin; a margin wider than that gives 0, which holds the
        // arrow at the centre on that axis.
        float hx = std::max(r.z * 0.5f - edgeMargin, 0.f), hy = std::max(r.w * 0.5f - edgeMargin, 0.f);
        // An axis with almost no travel gets infinity so that the other one decides. Both cannot
        // be infinite, as a shorter direction was replaced above.
        float sx = std::abs(dir.x) > 1e-6f ? hx / std::abs(dir.x) : INFINITY;
        float sy = std::abs(dir.y) > 1e-6f ? hy / std::abs(dir.y) : INFINITY;
        // The smaller scale meets the nearer edge. For a 1080 x 1920 rectangle at the origin and
        // margin 60, direction (1200, 600) gives scales 0.4 and 1.5, so the arrow sits at (1020,
        // 1200). A scale above 1 pushes a mirrored point near the centre out to the edge.
        t.arrowPosition = center + dir * std::min(sx, sy);
    }
}
