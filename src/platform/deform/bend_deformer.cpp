/*
 * Bends a copy of a mesh and shows the copy in its place. Awake keeps the original, creates the
 * copy and puts it in the MeshFilter; LateUpdate calls Apply when Changed finds that a setting or
 * the original's version differs from what was last applied. Apply starts from the original each
 * time, so bends do not add up. OnDestroy puts the original back and removes the copy from the
 * library.
 */
#include "platform/deform/bend_deformer.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/object/asset.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"

REGISTER_COMPONENT(BendDeformer);

void BendDeformer::Awake() {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) {
        Log::Error("BendDeformer on '" + sceneObject()->name() + "' needs a MeshFilter");
        return;
    }
    // A copy made from a bent strip keeps pointing at the undeformed one.
    if (!_original) _original = filter->mesh;
    if (!_original) {
        Log::Error("BendDeformer on '" + sceneObject()->name() + "' has no mesh to bend");
        return;
    }
    const std::string name = _original->assetName() + " bent #" + std::to_string(instanceId());
    // The instance id keeps copies of one original apart by name, and OnDestroy removes the copy
    // by that name.
    _deformed.Reset(AssetLibrary::Current().Create<Mesh>(name));
    filter->mesh = _deformed;
    Apply();
}

void BendDeformer::OnDestroy() {
    if (!_deformed) return;
    // Only if the filter still shows the copy; a mesh set since then is left alone.
    if (auto* filter = GetComponent<MeshFilter>(); filter && filter->mesh == _deformed.get())
        filter->mesh = _original;
    // Taken before Reset, which drops the reference the name is read through.
    const std::string name = _deformed->assetName();
    _deformed.Reset();
    if (Engine* e = Engine::CurrentOrNull())
        if (auto* library = e->FindModule<AssetLibrary>()) library->Remove(name);
}

bool BendDeformer::Changed() const {
    return !_applied || _angle != _appliedAngle || _offset != _appliedOffset || _axis != _appliedAxis ||
           _along != _appliedAlong || _region != _appliedRegion ||
           (_original && _original->version() != _appliedVersion);
}

void BendDeformer::LateUpdate() {
    if (Changed()) Apply();
}

void BendDeformer::Apply() {
    Mesh* source = _original.get();
    Mesh* out = _deformed.get();
    if (!source || !out) return;
    // Recorded before the work, even when the axes turn out equal, so that error is logged once
    // per change and not every frame.
    _appliedAngle = _angle;
    _appliedOffset = _offset;
    _appliedAxis = _axis;
    _appliedAlong = _along;
    _appliedRegion = _region;
    _appliedVersion = source->version();
    _applied = true;

    out->positions = source->positions;
    out->normals = source->normals;
    out->uvs = source->uvs;
    out->indices = source->indices;

    const int ax = static_cast<int>(_axis), al = static_cast<int>(_along);
    const float theta = _angle * math::kDeg2Rad;
    if (ax == al) {
        Log::Error("BendDeformer on '" + sceneObject()->name() + "' bends about the axis it runs along");
    } else if (std::abs(theta) > 1e-6f) {
        // Frame: t runs along the strip, h is where its tangent turns toward
        // (axis x along, a right-handed turn about the axis).
        Vec3 axisDir(0.f), alongDir(0.f);
        axisDir[ax] = 1.f;
        alongDir[al] = 1.f;
        // With the default X axis and a strip along Z this is -Y, so a positive angle turns the
        // far end toward -Y.
        const Vec3 heightDir = glm::cross(axisDir, alongDir);
        const float region = std::max(_region, 1e-5f);
        const float radius = region / theta;  // signed: the centre sits on the side it turns to
        const float start = _offset.y, centreHeight = radius + _offset.z;
        const bool haveNormals = out->normals.size() == out->positions.size();
        for (size_t i = 0; i < out->positions.size(); ++i) {
            Vec3& p = out->positions[i];
            const float t = glm::dot(p, alongDir), h = glm::dot(p, heightDir);
            const float d = t - start;
            if (d <= 0.f) continue;
            // With region 0.1, 90 degrees and zero offset, the radius is about 0.064. A vertex at
            // d = 0.05, h = 0 turns 45 degrees; one at d = 0.3 turns the full 90 with rest 0.2,
            // ending at newT 0.064 and newH 0.264.
            const float phi = d < region ? theta * d / region : theta;
            const float rest = d < region ? 0.f : d - region;
            // Round the bend's centre at the height it turns about, then straight on.
            const float arm = centreHeight - h;
            const float newT = start + arm * std::sin(phi) + rest * std::cos(phi);
            const float newH = centreHeight - arm * std::cos(phi) + rest * std::sin(phi);
            p += alongDir * (newT - t) + heightDir * (newH - h);
            if (haveNormals) out->normals[i] = math::AngleAxis(phi * math::kRad2Deg, axisDir) * out->normals[i];
        }
    }
    out->MarkChanged();
}
