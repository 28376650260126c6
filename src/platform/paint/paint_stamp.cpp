#include "platform/paint/paint_stamp.h"

#include <algorithm>
#include <optional>

#include "platform/paint/mask_occlusion.h"
#include "platform/paint/paint_registry.h"
#include "platform/paint/paintable_texture.h"

int ApplyStampToScene(const PaintStamp& stamp, bool commit) {
    PaintRegistry* registry = PaintRegistry::Find();
    if (!registry || registry->paintables().empty() || stamp.radius <= 0.f) return 0;
    // Masks read from each surface's layer; the triangles are gathered only
    // for a surface whose layer does not serve this stamp's direction.
    const bool masking = registry->maskCameraActive() && !registry->masks().empty();
    std::optional<MaskOcclusion> gathered;
    const float reach = stamp.reach();
    int touched = 0;
    // A copy: nothing should change the list mid-stamp, but a paintable that
    // disables itself from a callback must not break the walk.
    const std::vector<PaintableTexture*> paintables = registry->paintables();
    for (PaintableTexture* p : paintables) {
        Vec3 lo, hi;
        if (!p->WorldBounds(lo, hi)) continue;
        const Vec3 nearest = glm::clamp(stamp.center, lo, hi);
        if (glm::dot(nearest - stamp.center, nearest - stamp.center) > reach * reach) continue;
        // A blob whose hole already covers the whole surface has nothing new to paint.
        if (const float hole = stamp.holeRadius(); hole > 0.f) {
            const Vec3 farthest = glm::max(glm::abs(lo - stamp.center), glm::abs(hi - stamp.center));
            if (glm::dot(farthest, farthest) < hole * hole * 0.999f) continue;
        }
        StampMasks masks;
        masks.receiver = p->sceneObject();
        if (masking) {
            masks.layer = p->MaskLayerFor(stamp.forward);
            if (!masks.layer) {
                if (!gathered) gathered = MaskOcclusion::Gather(stamp);
                masks.occlusion = &*gathered;
            }
        }
        touched += p->ApplyStamp(stamp, masks, commit);
    }
    return touched;
}

void SetStampFrame(PaintStamp& stamp, const Quat& rotation, float angleDegrees) {
    const Quat q = glm::normalize(rotation);
    stamp.forward = glm::normalize(q * Vec3(0, 0, 1));
    const Quat turn = math::AngleAxis(angleDegrees, stamp.forward);
    stamp.right = glm::normalize(turn * (q * Vec3(1, 0, 0)));
    stamp.up = glm::normalize(turn * (q * Vec3(0, 1, 0)));
}
