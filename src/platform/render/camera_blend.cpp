/*
 * Computes the eased weight of a camera blend and interpolates between two poses with such a
 * weight.
 */
#include "platform/render/camera_blend.h"

#include "platform/render/camera_pose.h"

float CameraBlend::Weight(float elapsed) const {
    // Cuts leave first, so time is above zero in the division. With time 2, elapsed 0.5 gives t
    // 0.25 and weight 0.15625.
    if (IsCut()) return 1.f;
    float t = math::Clamp01(elapsed / time);
    // Smooth start and stop with zero slope at both ends.
    return t * t * (3.f - 2.f * t);
}

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    t = math::Clamp01(t);
    CameraPose out;
    out.position = a.position + (b.position - a.position) * t;
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    out.fieldOfView = math::Lerp(a.fieldOfView, b.fieldOfView, t);
    out.orthographicSize = math::Lerp(a.orthographicSize, b.orthographicSize, t);
    return out;
}
