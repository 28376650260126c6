#include "platform/paint/stamp_raster.h"

#include <algorithm>
#include <cmath>

#include "platform/paint/mask_layer.h"
#include "platform/paint/mask_occlusion.h"
#include "platform/paint/paint_stamp.h"
#include "platform/paint/texel_map.h"
#include "platform/render/texture.h"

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

inline void Blend(Rgba8& px, const Rgba8& target, int weight) {
    if (weight >= 256) {
        px = target;
        return;
    }
    px.r = Mix(px.r, target.r, weight);
    px.g = Mix(px.g, target.g, weight);
    px.b = Mix(px.b, target.b, weight);
    px.a = Mix(px.a, 255, weight);
}

using DVec2 = glm::dvec2;
using DVec3 = glm::dvec3;

// The centres x (texel units, along a row) where a x^2 + b x + c <= 0, a > 0.
bool Roots(double a, double b, double c, double& lo, double& hi) {
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0) return false;
    const double s = std::sqrt(disc);
    lo = (-b - s) / (2.0 * a);
    hi = (-b + s) / (2.0 * a);
    return true;
}

// Intersects [lo, hi] with the centres where s0 + s1 x lies in [-limit, limit].
bool Slab(double s0, double s1, double limit, double& lo, double& hi) {
    if (std::abs(s1) < 1e-300) return std::abs(s0) <= limit;
    double a = (-limit - s0) / s1, b = (limit - s0) / s1;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return lo <= hi;
}

// First texel index whose centre is at or after x, last one at or before x.
int FirstAtOrAfter(double x) { return static_cast<int>(std::ceil(std::clamp(x - 0.5, -1e9, 1e9))); }
int LastAtOrBefore(double x) { return static_cast<int>(std::floor(std::clamp(x - 0.5, -1e9, 1e9))); }

}  // namespace

int RasterizeStamp(const TexelMap& map, Texture& tex, const Mat4& localToWorld, const Mat4& worldToLocal,
                   const PaintStamp& stamp, const StampMasks& masks, bool commit) {
    if (map.empty() || stamp.radius <= 0.f) return 0;

    const glm::mat3 linear(localToWorld);
    const float det = glm::determinant(linear);
    if (std::abs(det) < 1e-20f) return 0;
    const glm::mat3 inverseLinear = glm::inverse(linear);
    const Vec3 localCenter = Vec3(worldToLocal * Vec4(stamp.center, 1.f));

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
    const MaskOcclusion* tested = masks.occlusion && !masks.occlusion->empty() ? masks.occlusion : nullptr;
    const MaskLayer* layer = tested ? nullptr : masks.layer;
    // Texels this close to the centre were painted by the same blob a frame
    // ago (a growing fill): the ring outside them is all that is new.
    const float inner = decal ? 0.f : std::min(stamp.innerRadius, stamp.radius);
    const float inner2 = inner > 0.f ? inner * inner : -1.f;
    const float invInner = inner > 0.f ? 1.f / inner : 0.f;
    // The hole is what the blob of the inner radius painted at full strength:
    // all of it when hard, its core inside the soft rim otherwise (the rim is
    // blended again, as it would be by a whole stamp). The test is the very
    // falloff test that blob made.
    const bool softHole = inner > 0.f && stamp.hardness < 1.f;
    auto inHole = [&](float d2) {
        if (inner <= 0.f) return false;
        return softHole ? std::sqrt(d2) * invInner <= stamp.hardness : d2 <= inner2;
    };
    const float holeRadius = stamp.holeRadius();
    const Rgba8 target = ToRgba8(Color(stamp.color.r, stamp.color.g, stamp.color.b, 1.f));
    const float strength = std::clamp(stamp.opacity, 0.f, 1.f) * std::clamp(stamp.color.a, 0.f, 1.f);
    if (strength <= 0.f) return 0;

    auto& pixels = tex.pixels();
    const int width = tex.width();
    int touched = 0;
    // The texels painted, as a box: only it needs uploading again.
    int bx0 = width, by0 = tex.height(), bx1 = -1, by1 = -1;
    auto grow = [&](int xa, int xb, int y) {
        bx0 = std::min(bx0, xa);
        bx1 = std::max(bx1, xb);
        by0 = std::min(by0, y);
        by1 = std::max(by1, y);
    };

    // The stamp's frame pulled back into local space: for a local offset q
    // from the centre, dot(L q, axis) = dot(q, L^T axis).
    const glm::mat3 linearT = glm::transpose(linear);
    const Vec3 localRight = linearT * stamp.right, localUp = linearT * stamp.up, localForward = linearT * stamp.forward;

    // The test of one texel at its surface point, exactly as a visit of
    // every texel makes it.
    auto shade = [&](int x, int y, const Vec3& position, const Vec3& normal) {
        const Vec3 q = position - localCenter;
        const float w = glm::dot(q, localForward);
        float alpha;
        float u = 0.f, v = 0.f;
        if (decal) {
            if (std::abs(w) > stamp.depth) return;
            if (glm::dot(normal, localToward) <= 1e-3f) return;  // back or side faces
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
            if (d2 > r2 || inHole(d2)) return;
            alpha = hard ? 1.f : Falloff(std::sqrt(d2) * invRadius, stamp.hardness);
        }
        alpha *= strength;
        if (alpha <= 0.f) return;
        if (layer && layer->Blocks(x, y)) return;
        if (tested && tested->Blocks(u, v, w, masks.receiver)) return;
        ++touched;
        if (!commit) return;
        grow(x, x, y);
        Blend(pixels[static_cast<size_t>(y) * width + x], target, static_cast<int>(alpha * 256.f + 0.5f));
    };

    // Texels well inside a hard, round stamp take the same weight (those the
    // layer shadows aside); texels tested against mask triangles cannot.
    const bool fastInside = hard && !stamp.shape && !tested;
    const int fastWeight = static_cast<int>(strength * 256.f + 0.5f);
    // What float rounding can move a texel's point by, in the stamp's
    // units; spans are decided this far from any edge, the rest tested.
    const float frameScale =
        std::max({glm::length(localRight), glm::length(localUp), glm::length(localForward), 1e-30f});

    const auto& runs = map.runs();
    map.ForEachTriangleInBox(localCenter - half, localCenter + half, [&](const TexelTriangle& t) {
        if (decal && glm::dot(t.normal, localToward) <= 1e-3f) return;  // every texel faces away

        // Texel centre -> local point is affine on the triangle: P = A + G c.
        const DVec2 e1 = DVec2(t.uv1 - t.uv0), e2 = DVec2(t.uv2 - t.uv0);
        const double d = e1.x * e2.y - e1.y * e2.x;
        if (std::abs(d) < 1e-30) return;
        // Inverse of [e1 e2]: barycentrics b1, b2 of c - uv0.
        const DVec2 row1(e2.y / d, -e2.x / d), row2(-e1.y / d, e1.x / d);
        const DVec3 f1 = DVec3(t.p1 - t.p0), f2 = DVec3(t.p2 - t.p0);
        const DVec3 gx = f1 * row1.x + f2 * row2.x, gy = f1 * row1.y + f2 * row2.y;
        const DVec3 a = DVec3(t.p0) - gx * double(t.uv0.x) - gy * double(t.uv0.y) - DVec3(localCenter);
        // The stamp's frame coordinates k = s0 + sx cx + sy cy.
        const DVec3 axes[3] = {DVec3(localRight), DVec3(localUp), DVec3(localForward)};
        double s0[3], sx[3], sy[3];
        for (int k = 0; k < 3; ++k) {
            s0[k] = glm::dot(a, axes[k]);
            sx[k] = glm::dot(gx, axes[k]);
            sy[k] = glm::dot(gy, axes[k]);
        }
        const int dims = decal ? 2 : 3;

        const float scale = std::max({std::abs(t.lo.x), std::abs(t.lo.y), std::abs(t.lo.z), std::abs(t.hi.x),
                                      std::abs(t.hi.y), std::abs(t.hi.z), std::abs(localCenter.x),
                                      std::abs(localCenter.y), std::abs(localCenter.z)});
        const double err = 1e-5 * (double(scale) * frameScale + stamp.radius + stamp.depth);
        // Round shapes reach r; a shape picture reaches the corners of its square.
        const double reachR = stamp.shape ? double(stamp.radius) * 1.41421357 : double(stamp.radius);
        const double outer2 = (reachR + err) * (reachR + err);
        const double sure2 = stamp.radius > err ? (stamp.radius - err) * (stamp.radius - err) : -1.0;
        const double innerSure2 = holeRadius > err ? (holeRadius - err) * (holeRadius - err) : -1.0;
        const double innerOuter2 = inner > 0.f ? (holeRadius + err) * (holeRadius + err) : -1.0;

        // Q(c) = sum_k (s0 + sx cx + sy cy)^2 = c^T M c + 2 beta.c + gamma.
        double mxx = 0, mxy = 0, myy = 0, bx = 0, by = 0, gamma = 0;
        for (int k = 0; k < dims; ++k) {
            mxx += sx[k] * sx[k];
            mxy += sx[k] * sy[k];
            myy += sy[k] * sy[k];
            bx += s0[k] * sx[k];
            by += s0[k] * sy[k];
            gamma += s0[k] * s0[k];
        }
        const double mdet = mxx * myy - mxy * mxy;
        const TexelRun* first = runs.data() + t.firstRun;
        const TexelRun* last = first + t.runCount;
        // An ellipse too thin to solve for (the surface nearly edge-on to the
        // stamp): test every texel of the triangle, as a visit would.
        if (!(mdet > 1e-18 * (mxx * myy)) || !(mxx > 0.0)) {
            for (const TexelRun* r = first; r != last; ++r)
                for (int x = r->x0; x <= r->x1; ++x) shade(x, r->y, t.PointAt(x, r->y), t.normal);
            return;
        }
        // Rows the outer ellipse spans.
        const double ix = myy / mdet, ixy = -mxy / mdet, iy = mxx / mdet;  // M^-1
        const double cxStar = -(ix * bx + ixy * by), cyStar = -(ixy * bx + iy * by);
        const double qStar = gamma + bx * cxStar + by * cyStar;
        if (qStar > outer2) return;
        const double halfRows = std::sqrt((outer2 - qStar) * iy);
        const int yLo = LastAtOrBefore(cyStar - halfRows), yHi = FirstAtOrAfter(cyStar + halfRows);
        const TexelRun* r =
            std::lower_bound(first, last, yLo, [](const TexelRun& run, int y) { return run.y < y; });

        for (; r != last && r->y <= yHi; ++r) {
            const int y = r->y;
            const double cy = y + 0.5;
            // Along this row: Q = qa x^2 + qb x + qc.
            const double qa = mxx, qb = 2.0 * (bx + mxy * cy), qc = gamma + 2.0 * by * cy + myy * cy * cy;
            double lo, hi;
            if (!Roots(qa, qb, qc - outer2, lo, hi)) continue;
            if (decal && !Slab(s0[2] + sy[2] * cy, sx[2], double(stamp.depth) + err, lo, hi)) continue;
            const int xa = std::max(r->x0, FirstAtOrAfter(lo) - 1);
            const int xb = std::min(r->x1, LastAtOrBefore(hi) + 1);
            if (xa > xb) continue;

            // Sure spans: painted without a test, or skipped (inside the
            // ring's hole); empty when not applicable.
            int fa = 1, fb = 0, ha = 1, hb = 0;
            double slo, shi;
            if (fastInside && sure2 > 0.0 && Roots(qa, qb, qc - sure2, slo, shi) &&
                (!decal || Slab(s0[2] + sy[2] * cy, sx[2], double(stamp.depth) - err, slo, shi))) {
                fa = FirstAtOrAfter(slo);
                fb = LastAtOrBefore(shi);
            }
            if (innerSure2 > 0.0 && Roots(qa, qb, qc - innerSure2, slo, shi)) {
                ha = FirstAtOrAfter(slo);
                hb = LastAtOrBefore(shi);
            }
            // Texels outside the inner ring's outer bound are certainly not in the hole.
            bool holeMaybe = innerOuter2 > 0.0;
            double hlo = 0, hhi = -1;
            if (holeMaybe) holeMaybe = Roots(qa, qb, qc - innerOuter2, hlo, hhi);
            const int hma = holeMaybe ? FirstAtOrAfter(hlo) - 1 : 1, hmb = holeMaybe ? LastAtOrBefore(hhi) + 1 : 0;

            // Tested one by one, skipping the sure hole.
            auto exactRange = [&](int from, int to) {
                for (int x = from; x <= to; ++x) {
                    if (x >= ha && x <= hb) {
                        x = hb;
                        continue;
                    }
                    shade(x, y, t.PointAt(x, y), t.normal);
                }
            };
            Rgba8* row = pixels.data() + static_cast<size_t>(y) * width;
            const uint8_t* shadow = layer ? layer->Row(y) : nullptr;
            auto fill = [&](int from, int to) {
                if (shadow) {
                    // Only what the masks leave open, in the open stretches between them.
                    for (int x = from; x <= to;) {
                        while (x <= to && shadow[x]) ++x;
                        int end = x;
                        while (end <= to && !shadow[end]) ++end;
                        if (x < end) {
                            touched += end - x;
                            if (commit) {
                                grow(x, end - 1, y);
                                if (fastWeight >= 256) std::fill(row + x, row + end, target);
                                else
                                    for (int k = x; k < end; ++k) Blend(row[k], target, fastWeight);
                            }
                        }
                        x = end;
                    }
                    return;
                }
                touched += to - from + 1;
                if (!commit) return;
                grow(from, to, y);
                if (fastWeight >= 256) std::fill(row + from, row + to + 1, target);
                else
                    for (int x = from; x <= to; ++x) Blend(row[x], target, fastWeight);
            };
            // The sure span, less the hole's uncertain band, in at most two pieces.
            const int sa = std::max(fa, xa), sb = std::min(fb, xb);
            int x = xa;
            if (sa <= sb) {
                const int pieces[2][2] = {{sa, std::min(sb, hma - 1)}, {std::max(sa, hmb + 1), sb}};
                const bool split = hma <= hmb;
                for (int k = 0; k < (split ? 2 : 1); ++k) {
                    const int a = split ? pieces[k][0] : sa, b = split ? pieces[k][1] : sb;
                    if (a > b || a < x) continue;
                    exactRange(x, a - 1);
                    fill(a, b);
                    x = b + 1;
                }
            }
            exactRange(x, xb);
        }
    });
    if (commit && touched > 0) tex.MarkDirty(bx0, by0, bx1 + 1, by1 + 1);
    return touched;
}
