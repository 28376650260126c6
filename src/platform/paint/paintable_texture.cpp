#include "platform/paint/paintable_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/paint/mask_occlusion.h"
#include "platform/paint/paint_registry.h"
#include "platform/paint/paint_stamp.h"
#include "platform/paint/readable_copy.h"
#include "platform/render/box_bounds.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/texture_io.h"

REGISTER_COMPONENT(PaintableTexture);

namespace {

float Falloff(float t, float hardness) {
    if (t <= hardness) return 1.f;
    if (hardness >= 1.f) return t <= 1.f ? 1.f : 0.f;
    const float s = std::clamp((t - hardness) / (1.f - hardness), 0.f, 1.f);
    return 1.f - s * s * (3.f - 2.f * s);
}

// Fixed-point blend: weight 0..256 toward the target channel.
inline uint8_t Mix(uint8_t from, uint8_t to, int weight) {
    return static_cast<uint8_t>(from + (((static_cast<int>(to) - from) * weight + 128) >> 8));
}

}  // namespace

void PaintableTexture::Awake() { EnsureTexture(); }

void PaintableTexture::OnEnable() { PaintRegistry::Current().Add(this); }

void PaintableTexture::OnDisable() {
    if (auto* r = PaintRegistry::Find()) r->Remove(this);
}

Texture* PaintableTexture::texture() {
    EnsureTexture();
    return _texture.get();
}

void PaintableTexture::EnsureTexture() {
    if (_texture) return;
    if (_width <= 0 || _height <= 0 || _width > kMaxTextureSide || _height > kMaxTextureSide) {
        Log::Error("PaintableTexture on '" + sceneObject()->name() + "' has no usable size (" + std::to_string(_width) +
                   " x " + std::to_string(_height) + ", at most " + std::to_string(kMaxTextureSide) +
                   " on a side); using 512 x 512");
        _width = _height = 512;
    }
    _texture = std::make_unique<Texture>(_width, _height);
    _texture->SetAssetName(sceneObject()->name() + " paint");
    Clear();
}

void PaintableTexture::Clear() {
    EnsureTexture();
    Texture& t = *_texture;
    if (Texture* start = _startTexture.get(); start && start->width() > 0 && start->height() > 0) {
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const int sx = std::min(start->width() - 1, x * start->width() / t.width());
                const int sy = std::min(start->height() - 1, y * start->height() / t.height());
                t.pixels()[static_cast<size_t>(y) * t.width() + x] = start->GetPixel(sx, sy);
            }
        t.MarkDirty();
    } else {
        t.Fill(ToRgba8(_startColor));
    }
}

void PaintableTexture::SetSize(int width, int height) {
    _width = width;
    _height = height;
    _texture.reset();
    EnsureTexture();
}

void PaintableTexture::SetStartColor(const Color& c) {
    _startColor = c;
    Clear();
}

void PaintableTexture::SetStartTexture(Texture* start) {
    _startTexture.Reset(start);
    Clear();
}

std::unique_ptr<Texture> PaintableTexture::GetReadableCopy() { return MakeReadableCopy(*texture()); }

Mesh* PaintableTexture::mesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

const TexelMap* PaintableTexture::texelMap() {
    Mesh* m = mesh();
    if (!m) return nullptr;
    Texture* t = texture();
    if (!_map.IsBuiltFor(*m, t->width(), t->height())) _map.Build(*m, t->width(), t->height());
    return &_map;
}

bool PaintableTexture::WorldBounds(Vec3& min, Vec3& max) {
    const TexelMap* map = texelMap();
    if (!map || map->samples().empty()) return false;
    TransformBounds(transform().localToWorldMatrix(), map->boundsMin(), map->boundsMax(), min, max);
    return true;
}

int PaintableTexture::ApplyStamp(const PaintStamp& stamp, const MaskOcclusion* masks, bool commit) {
    const TexelMap* map = texelMap();
    if (!map || map->samples().empty() || stamp.radius <= 0.f) return 0;

    const glm::mat3 linear(transform().localToWorldMatrix());
    const float det = glm::determinant(linear);
    if (std::abs(det) < 1e-20f) return 0;
    const glm::mat3 inverseLinear = glm::inverse(linear);
    const Vec3 localCenter = Vec3(transform().worldToLocalMatrix() * Vec4(stamp.center, 1.f));

    // The world reach sphere as a local box: row i of the inverse scales
    // world lengths into local axis i.
    const float reach = stamp.reach();
    Vec3 half;
    for (int i = 0; i < 3; ++i)
        half[i] = reach * glm::length(Vec3(inverseLinear[0][i], inverseLinear[1][i], inverseLinear[2][i]));

    // Facing in local space: normals go to world by the inverse transpose, so
    // the sign of dot(worldNormal, -forward) is the sign of dot(n, L^-1 * -forward).
    Vec3 localToward = inverseLinear * -stamp.forward;
    if (det < 0.f) localToward = -localToward;  // a mirroring transform turns faces inside out
    const float towardLength = glm::length(localToward);
    if (towardLength > 0.f) localToward /= towardLength;
    const bool decal = stamp.kind == PaintStamp::Kind::Decal;
    const float r2 = stamp.radius * stamp.radius;
    const float invRadius = 1.f / stamp.radius;
    const bool hard = stamp.hardness >= 1.f;
    const bool useMasks = masks && !masks->empty();
    const SceneObject* receiver = sceneObject();
    const Rgba8 target = ToRgba8(Color(stamp.color.r, stamp.color.g, stamp.color.b, 1.f));
    const float strength = std::clamp(stamp.opacity, 0.f, 1.f) * std::clamp(stamp.color.a, 0.f, 1.f);

    Texture& tex = *_texture;
    auto& pixels = tex.pixels();
    const int width = tex.width();
    int touched = 0;

    // The stamp's frame pulled back into local space: for a local offset q
    // from the centre, dot(L q, axis) = dot(q, L^T axis). Saves a matrix
    // product per texel.
    const glm::mat3 linearT = glm::transpose(linear);
    const Vec3 localRight = linearT * stamp.right, localUp = linearT * stamp.up, localForward = linearT * stamp.forward;

    map->ForEachInBox(localCenter - half, localCenter + half, [&](const TexelSample& s) {
        const Vec3 q = s.position - localCenter;
        const float w = glm::dot(q, localForward);
        float alpha;
        float u = 0.f, v = 0.f;
        if (decal) {
            if (std::abs(w) > stamp.depth) return;
            if (glm::dot(s.normal, localToward) <= 1e-3f) return;  // back or side faces
            u = glm::dot(q, localRight);
            v = glm::dot(q, localUp);
            if (stamp.shape) {
                if (std::abs(u) > stamp.radius || std::abs(v) > stamp.radius) return;
                alpha = stamp.shape->Sample(Vec2(0.5f + 0.5f * u * invRadius, 0.5f + 0.5f * v * invRadius)).a;
            } else {
                const float d2 = u * u + v * v;
                if (d2 > r2) return;
                alpha = hard ? 1.f : Falloff(std::sqrt(d2) * invRadius, stamp.hardness);
            }
        } else {
            u = glm::dot(q, localRight);
            v = glm::dot(q, localUp);
            const float d2 = u * u + v * v + w * w;  // the frame is orthonormal in world space
            if (d2 > r2) return;
            alpha = hard ? 1.f : Falloff(std::sqrt(d2) * invRadius, stamp.hardness);
        }
        alpha *= strength;
        if (alpha <= 0.f) return;
        if (useMasks && masks->Blocks(u, v, w, receiver)) return;
        ++touched;
        if (!commit) return;
        Rgba8& px = pixels[static_cast<size_t>(s.y) * width + s.x];
        const int weight = static_cast<int>(alpha * 256.f + 0.5f);
        if (weight >= 256) {
            px = target;
            return;
        }
        px.r = Mix(px.r, target.r, weight);
        px.g = Mix(px.g, target.g, weight);
        px.b = Mix(px.b, target.b, weight);
        px.a = Mix(px.a, 255, weight);
    });
    if (commit && touched > 0) tex.MarkDirty();
    return touched;
}
