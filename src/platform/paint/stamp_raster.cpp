#include "platform/paint/stamp_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

// First texel index whose centre is at or after x, last one at or before x.
// Rounded by hand: without SSE4.1 std::ceil and std::floor are calls, and
// every row of every stamp asks for several.
int FirstAtOrAfter(double x) {
    const double v = std::clamp(x - 0.5, -1e9, 1e9);
    const int i = static_cast<int>(v);  // toward zero
    return i < v ? i + 1 : i;
}
int LastAtOrBefore(double x) {
    const double v = std::clamp(x - 0.5, -1e9, 1e9);
    const int i = static_cast<int>(v);
    return i > v ? i - 1 : i;
}

// ---- the stages of one stamp ------------------------------------------------

// What stays the same for every texel of one stamp, in the surface's local
// space.
struct StampSetup {
    const PaintStamp* stamp = nullptr;
    Vec3 localCenter{0.f}, half{0.f};
    Vec3 localToward{0.f};                     // toward the painter, for facing tests
    Vec3 localRight{0.f}, localUp{0.f}, localForward{0.f};  // the stamp's frame pulled back
    bool decal = false, hard = false;
    float r2 = 0.f, invRadius = 0.f;
    // Texels this close to the centre were painted by the same blob a frame
    // ago (a growing fill): the ring outside them is all that is new.
    float inner = 0.f, inner2 = -1.f, invInner = 0.f;
    bool softHole = false;
    float holeRadius = 0.f;
    Rgba8 target{};
    float strength = 0.f;
    const MaskOcclusion* tested = nullptr;
    const MaskLayer* layer = nullptr;
    // Texels well inside a hard, round stamp take the same weight (those the
    // layer shadows aside); texels tested against mask triangles cannot.
    bool fastInside = false;
    int fastWeight = 0;
    // What float rounding can move a texel's point by, in the stamp's units.
    float frameScale = 0.f;

    // The hole is what the blob of the inner radius painted at full
    // strength: all of it when hard, its core inside the soft rim otherwise
    // (the rim is blended again, as it would be by a whole stamp). The test
    // is the very falloff test that blob made.
    bool InHole(float d2) const {
        if (inner <= 0.f) return false;
        return softHole ? std::sqrt(d2) * invInner <= stamp->hardness : d2 <= inner2;
    }
};

// False when the stamp paints nothing whatever the surface (no area, a
// collapsed transform, no strength).
bool Prepare(const Mat4& localToWorld, const Mat4& worldToLocal, const PaintStamp& stamp, const StampMasks& masks,
             StampSetup& s) {
    const glm::mat3 linear(localToWorld);
    const float det = glm::determinant(linear);
    if (std::abs(det) < 1e-20f) return false;
    const glm::mat3 inverseLinear = glm::inverse(linear);
    s.stamp = &stamp;
    s.localCenter = Vec3(worldToLocal * Vec4(stamp.center, 1.f));

    // The world reach sphere as a local box: row i of the inverse scales
    // world lengths into local axis i.
    const float reach = stamp.reach();
    for (int i = 0; i < 3; ++i)
        s.half[i] = reach * glm::length(Vec3(inverseLinear[0][i], inverseLinear[1][i], inverseLinear[2][i]));

    // Facing in local space: normals go to world by the inverse transpose, so
    // the sign of dot(worldNormal, -forward) is the sign of dot(n, L^-1 * -forward).
    s.localToward = inverseLinear * -stamp.forward;
    if (det < 0.f) s.localToward = -s.localToward;  // a mirroring transform turns faces inside out
    const float towardLength = glm::length(s.localToward);
    if (towardLength > 0.f) s.localToward /= towardLength;
    s.decal = stamp.kind == PaintStamp::Kind::Decal;
    s.r2 = stamp.radius * stamp.radius;
    s.invRadius = 1.f / stamp.radius;
    s.hard = stamp.hardness >= 1.f;
    s.tested = masks.occlusion && !masks.occlusion->empty() ? masks.occlusion : nullptr;
    s.layer = s.tested ? nullptr : masks.layer;
    s.inner = s.decal ? 0.f : std::min(stamp.innerRadius, stamp.radius);
    s.inner2 = s.inner > 0.f ? s.inner * s.inner : -1.f;
    s.invInner = s.inner > 0.f ? 1.f / s.inner : 0.f;
    s.softHole = s.inner > 0.f && stamp.hardness < 1.f;
    s.holeRadius = stamp.holeRadius();
    s.target = ToRgba8(Color(stamp.color.r, stamp.color.g, stamp.color.b, 1.f));
    s.strength = std::clamp(stamp.opacity, 0.f, 1.f) * std::clamp(stamp.color.a, 0.f, 1.f);
    if (s.strength <= 0.f) return false;

    // For a local offset q from the centre, dot(L q, axis) = dot(q, L^T axis).
    const glm::mat3 linearT = glm::transpose(linear);
    s.localRight = linearT * stamp.right;
    s.localUp = linearT * stamp.up;
    s.localForward = linearT * stamp.forward;
    s.fastInside = s.hard && !stamp.shape && !s.tested;
    s.fastWeight = static_cast<int>(s.strength * 256.f + 0.5f);
    s.frameScale = std::max({glm::length(s.localRight), glm::length(s.localUp), glm::length(s.localForward), 1e-30f});
    return true;
}

// n texels set to c, four to a store: a texel at a time is one store per
// texel, and most of a hard stamp's time.
inline void FillSpan(Rgba8* out, int n, Rgba8 c) {
    // Four texels as one 16-byte value, so each store is a single vector store.
    typedef uint32_t Four __attribute__((vector_size(16)));
    uint32_t one;
    std::memcpy(&one, &c, sizeof one);
    const Four four = {one, one, one, one};
    int x = 0;
    for (; x + 4 <= n; x += 4) std::memcpy(static_cast<void*>(out + x), &four, sizeof four);
    for (; x < n; ++x) out[x] = c;
}

// Writes the stamp's texels, counts them and keeps the box they span (only
// it needs uploading again).
class StampWriter {
public:
    StampWriter(Texture& tex, const StampSetup& setup, const StampMasks& masks, bool commit)
        : _pixels(tex.pixels()), _tex(tex), _s(setup), _receiver(masks.receiver), _commit(commit),
          _width(tex.width()), _bx0(tex.width()), _by0(tex.height()) {}

    // The test of one texel at its surface point, exactly as a visit of
    // every texel makes it.
    void Shade(int x, int y, const TexelTriangle& t) {
        // A texel under tape is left alone whatever the stamp: asked first, it
        // spares the test of its point (much of a big soft blob is masked).
        if (_s.layer && _s.layer->Blocks(x, y)) return;
        const PaintStamp& stamp = *_s.stamp;
        const Vec3& normal = t.normal;
        const Vec3 q = t.PointAt(x, y) - _s.localCenter;
        const float w = glm::dot(q, _s.localForward);
        float alpha;
        float u = 0.f, v = 0.f;
        if (_s.decal) {
            if (std::abs(w) > stamp.depth) return;
            if (glm::dot(normal, _s.localToward) <= 1e-3f) return;  // back or side faces
            u = glm::dot(q, _s.localRight);
            v = glm::dot(q, _s.localUp);
            if (stamp.shape) {
                if (std::abs(u) > stamp.radius || std::abs(v) > stamp.radius) return;
                alpha = stamp.shape->Sample(Vec2(0.5f + 0.5f * u * _s.invRadius, 0.5f + 0.5f * v * _s.invRadius)).a;
            } else {
                const float d2 = u * u + v * v;
                if (d2 > _s.r2) return;
                alpha = _s.hard ? 1.f : Falloff(std::sqrt(d2) * _s.invRadius, stamp.hardness);
            }
        } else {
            u = glm::dot(q, _s.localRight);
            v = glm::dot(q, _s.localUp);
            const float d2 = u * u + v * v + w * w;  // the frame is orthonormal in world space
            if (d2 > _s.r2 || _s.InHole(d2)) return;
            alpha = _s.hard ? 1.f : Falloff(std::sqrt(d2) * _s.invRadius, stamp.hardness);
        }
        alpha *= _s.strength;
        if (alpha <= 0.f) return;
        if (_s.tested && _s.tested->Blocks(u, v, w, _receiver)) return;
        ++_touched;
        if (!_commit) return;
        Grow(x, x, y);
        Blend(_pixels[static_cast<size_t>(y) * _width + x], _s.target, static_cast<int>(alpha * 256.f + 0.5f));
    }

    // Texels [from, to] of row y, all surely inside a hard stamp: painted
    // without a test, only where the masks leave them open.
    void Fill(int y, int from, int to) {
        Rgba8* row = _pixels.data() + static_cast<size_t>(y) * _width;
        const uint8_t* shadow = _s.layer ? _s.layer->Row(y) : nullptr;
        if (!shadow) {
            Paint(row, y, from, to + 1);
            return;
        }
        // The open stretches between masked texels.
        for (int x = from; x <= to;) {
            while (x <= to && shadow[x]) ++x;
            int end = x;
            while (end <= to && !shadow[end]) ++end;
            if (x < end) Paint(row, y, x, end);
            x = end;
        }
    }

    // Marks what was painted for upload; the texels reached.
    int Finish() {
        if (_commit && _touched > 0) _tex.MarkDirty(_bx0, _by0, _bx1 + 1, _by1 + 1);
        return _touched;
    }

private:
    void Paint(Rgba8* row, int y, int from, int end) {
        _touched += end - from;
        if (!_commit) return;
        Grow(from, end - 1, y);
        if (_s.fastWeight >= 256) FillSpan(row + from, end - from, _s.target);
        else
            for (int x = from; x < end; ++x) Blend(row[x], _s.target, _s.fastWeight);
    }
    void Grow(int xa, int xb, int y) {
        _bx0 = std::min(_bx0, xa);
        _bx1 = std::max(_bx1, xb);
        _by0 = std::min(_by0, y);
        _by1 = std::max(_by1, y);
    }

    std::vector<Rgba8>& _pixels;
    Texture& _tex;
    const StampSetup& _s;
    const SceneObject* _receiver;
    const bool _commit;
    const int _width;
    int _touched = 0;
    int _bx0, _by0, _bx1 = -1, _by1 = -1;
};

// One triangle's texel centres c seen from the stamp: its frame coordinates
// k = s0 + sx cx + sy cy are affine in c, so the stamp's squared distance is
// the quadratic Q(c) = c^T M c + 2 beta.c + gamma, and each row's span inside
// the stamp is solved rather than searched.
struct TriangleForm {
    double s0[3], sx[3], sy[3];
    double mxx = 0, mxy = 0, myy = 0, bx = 0, by = 0, gamma = 0;
    // Squared bounds, widened or narrowed by the rounding error: reached at
    // all, surely inside, surely in the hole, maybe in the hole.
    double outer2 = 0, sure2 = -1, innerSure2 = -1, innerOuter2 = -1;
    double err = 0;
    // Per triangle, so a row multiplies instead of dividing: 1 / (2 mxx), and
    // for a decal the depth's step along a row, its inverse (0: the depth
    // does not change along rows) and its reached and sure limits.
    double inv2a = 0, depthStep = 0, invDepthStep = 0, depthReach = 0, depthSure = 0;
    // A row's discriminant for the reach, as a quadratic in the row centre
    // cy: d0 + d1 cy + d2 cy^2.
    double d0 = 0, d1 = 0, d2 = 0;
};

// False when the triangle cannot be solved for (degenerate in uv).
bool FormOf(const TexelTriangle& t, const StampSetup& s, TriangleForm& f) {
    const PaintStamp& stamp = *s.stamp;
    // Texel centre -> local point is affine on the triangle: P = A + G c.
    const DVec2 e1 = DVec2(t.uv1 - t.uv0), e2 = DVec2(t.uv2 - t.uv0);
    const double d = e1.x * e2.y - e1.y * e2.x;
    if (std::abs(d) < 1e-30) return false;
    // Inverse of [e1 e2]: barycentrics b1, b2 of c - uv0.
    const DVec2 row1(e2.y / d, -e2.x / d), row2(-e1.y / d, e1.x / d);
    const DVec3 f1 = DVec3(t.p1 - t.p0), f2 = DVec3(t.p2 - t.p0);
    const DVec3 gx = f1 * row1.x + f2 * row2.x, gy = f1 * row1.y + f2 * row2.y;
    const DVec3 a = DVec3(t.p0) - gx * double(t.uv0.x) - gy * double(t.uv0.y) - DVec3(s.localCenter);
    const DVec3 axes[3] = {DVec3(s.localRight), DVec3(s.localUp), DVec3(s.localForward)};
    for (int k = 0; k < 3; ++k) {
        f.s0[k] = glm::dot(a, axes[k]);
        f.sx[k] = glm::dot(gx, axes[k]);
        f.sy[k] = glm::dot(gy, axes[k]);
    }

    const float scale = std::max({std::abs(t.lo.x), std::abs(t.lo.y), std::abs(t.lo.z), std::abs(t.hi.x),
                                  std::abs(t.hi.y), std::abs(t.hi.z), std::abs(s.localCenter.x),
                                  std::abs(s.localCenter.y), std::abs(s.localCenter.z)});
    f.err = 1e-5 * (double(scale) * s.frameScale + stamp.radius + stamp.depth);
    // Round shapes reach r; a shape picture reaches the corners of its square.
    const double reachR = stamp.shape ? double(stamp.radius) * 1.41421357 : double(stamp.radius);
    // Reached at all: widened by twice the rounding, so a texel whose centre
    // lies outside the solved span is out by more than any rounding of its
    // own point or of the roots, and needs no test.
    f.outer2 = (reachR + 2.0 * f.err) * (reachR + 2.0 * f.err);
    f.sure2 = stamp.radius > f.err ? (stamp.radius - f.err) * (stamp.radius - f.err) : -1.0;
    f.innerSure2 = s.holeRadius > f.err ? (s.holeRadius - f.err) * (s.holeRadius - f.err) : -1.0;
    f.innerOuter2 = s.inner > 0.f ? (s.holeRadius + f.err) * (s.holeRadius + f.err) : -1.0;

    const int dims = s.decal ? 2 : 3;  // a decal's depth is a slab, not part of its round
    for (int k = 0; k < dims; ++k) {
        f.mxx += f.sx[k] * f.sx[k];
        f.mxy += f.sx[k] * f.sy[k];
        f.myy += f.sy[k] * f.sy[k];
        f.bx += f.s0[k] * f.sx[k];
        f.by += f.s0[k] * f.sy[k];
        f.gamma += f.s0[k] * f.s0[k];
    }
    f.inv2a = f.mxx > 0.0 ? 0.5 / f.mxx : 0.0;
    // qb = 2 bx + 2 mxy cy and qc = gamma + 2 by cy + myy cy^2 along a row, so
    // qb^2 - 4 mxx (qc - outer2) expands to:
    f.d0 = 4.0 * (f.bx * f.bx - f.mxx * (f.gamma - f.outer2));
    f.d1 = 8.0 * (f.bx * f.mxy - f.mxx * f.by);
    f.d2 = 4.0 * (f.mxy * f.mxy - f.mxx * f.myy);
    f.depthStep = f.sx[2];
    f.invDepthStep = std::abs(f.depthStep) < 1e-300 ? 0.0 : 1.0 / f.depthStep;
    f.depthReach = double(stamp.depth) + 2.0 * f.err;
    f.depthSure = double(stamp.depth) - f.err;
    return true;
}

// One row's spans, in texel columns: reached at all [xa, xb], surely
// inside [fa, fb], surely in the hole [ha, hb], maybe in the hole [hma, hmb];
// an empty span has its start past its end.
struct RowSpans {
    int xa, xb, fa, fb, ha, hb, hma, hmb;
};
// Left without initialisers, so a batch of rows costs no stores before its
// rows are solved; each row starts from this.
constexpr RowSpans kNoSpans{1, 0, 1, 0, 1, 0, 1, 0};

// False when the row misses the stamp.
bool SpansOf(const TriangleForm& f, const TexelRun& run, const StampSetup& s, RowSpans& spans) {
    const double cy = run.y + 0.5;
    // Along this row: Q = qa x^2 + qb x + qc.
    const double disc = f.d0 + cy * (f.d1 + f.d2 * cy);
    if (disc < 0.0) return false;
    const double qa = f.mxx, qb = 2.0 * (f.bx + f.mxy * cy), qc = f.gamma + 2.0 * f.by * cy + f.myy * cy * cy;
    const double depthAt = f.s0[2] + f.sy[2] * cy;
    const double root = std::sqrt(disc);
    double lo = (-qb - root) * f.inv2a, hi = (-qb + root) * f.inv2a;
    if (s.decal) {
        // The centres within the depth slab: |depthAt + depthStep x| <= reach.
        if (f.invDepthStep == 0.0) {
            if (std::abs(depthAt) > f.depthReach) return false;
        } else {
            double a = (-f.depthReach - depthAt) * f.invDepthStep, b = (f.depthReach - depthAt) * f.invDepthStep;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
            if (lo > hi) return false;
        }
    }
    spans.xa = std::max(run.x0, FirstAtOrAfter(lo));
    spans.xb = std::min(run.x1, LastAtOrBefore(hi));
    if (spans.xa > spans.xb) return false;

    // The sure span: the reached texels less the few at either end whose
    // centres lie in the rounding band. Q is convex and the depth affine
    // along the row, so two sure ends make everything between them sure.
    if (s.fastInside && f.sure2 > 0.0) {
        auto sure = [&](int x) {
            const double c = x + 0.5;
            if ((qa * c + qb) * c + qc > f.sure2) return false;
            return !s.decal || std::abs(depthAt + f.depthStep * c) <= f.depthSure;
        };
        int a = spans.xa, b = spans.xb;
        while (a <= b && !sure(a)) ++a;
        while (b > a && !sure(b)) --b;
        if (a <= b) {
            spans.fa = a;
            spans.fb = b;
        }
    }
    double slo, shi;
    if (f.innerSure2 > 0.0 && Roots(qa, qb, qc - f.innerSure2, slo, shi)) {
        spans.ha = FirstAtOrAfter(slo);
        spans.hb = LastAtOrBefore(shi);
    }
    // Texels outside the inner ring's outer bound are certainly not in the hole.
    double hlo = 0, hhi = -1;
    if (f.innerOuter2 > 0.0 && Roots(qa, qb, qc - f.innerOuter2, hlo, hhi)) {
        spans.hma = FirstAtOrAfter(hlo) - 1;
        spans.hmb = LastAtOrBefore(hhi) + 1;
    }
    return true;
}

// Paints one row: the sure span (less the hole's uncertain band, in at most
// two pieces) without a test, every other reached texel tested, the sure
// hole skipped.
void WalkRow(const TexelTriangle& t, int y, const RowSpans& r, StampWriter& writer) {
    auto exactRange = [&](int from, int to) {
        for (int x = from; x <= to; ++x) {
            if (x >= r.ha && x <= r.hb) {
                x = r.hb;
                continue;
            }
            writer.Shade(x, y, t);
        }
    };
    const int sa = std::max(r.fa, r.xa), sb = std::min(r.fb, r.xb);
    int x = r.xa;
    if (sa <= sb) {
        const int pieces[2][2] = {{sa, std::min(sb, r.hma - 1)}, {std::max(sa, r.hmb + 1), sb}};
        const bool split = r.hma <= r.hmb;
        for (int k = 0; k < (split ? 2 : 1); ++k) {
            const int a = split ? pieces[k][0] : sa, b = split ? pieces[k][1] : sb;
            if (a > b || a < x) continue;
            exactRange(x, a - 1);
            writer.Fill(y, a, b);
            x = b + 1;
        }
    }
    exactRange(x, r.xb);
}

// Paints the stamp's share of one triangle: the rows its ellipse spans.
void RasterizeTriangle(const TexelTriangle& t, const std::vector<TexelRun>& runs, const StampSetup& s,
                       StampWriter& writer) {
    if (s.decal && glm::dot(t.normal, s.localToward) <= 1e-3f) return;  // every texel faces away
    TriangleForm f;
    if (!FormOf(t, s, f)) return;
    const TexelRun* first = runs.data() + t.firstRun;
    const TexelRun* last = first + t.runCount;
    // An ellipse too thin to solve for (the surface nearly edge-on to the
    // stamp): test every texel of the triangle, as a visit would.
    const double mdet = f.mxx * f.myy - f.mxy * f.mxy;
    if (!(mdet > 1e-18 * (f.mxx * f.myy)) || !(f.mxx > 0.0)) {
        for (const TexelRun* r = first; r != last; ++r)
            for (int x = r->x0; x <= r->x1; ++x) writer.Shade(x, r->y, t);
        return;
    }
    // Rows the outer ellipse spans.
    const double ix = f.myy / mdet, ixy = -f.mxy / mdet, iy = f.mxx / mdet;  // M^-1
    const double cxStar = -(ix * f.bx + ixy * f.by), cyStar = -(ixy * f.bx + iy * f.by);
    const double qStar = f.gamma + f.bx * cxStar + f.by * cyStar;
    if (qStar > f.outer2) return;
    const double halfRows = std::sqrt((f.outer2 - qStar) * iy);
    const int yLo = LastAtOrBefore(cyStar - halfRows), yHi = FirstAtOrAfter(cyStar + halfRows);
    const TexelRun* r = std::lower_bound(first, last, yLo, [](const TexelRun& run, int y) { return run.y < y; });
    // Rows are solved a batch ahead of painting them: the rows' square roots
    // do not wait on one another then, nor on the painting between them.
    constexpr int kBatch = 32;
    RowSpans spans[kBatch];
    int rows[kBatch];
    while (r != last && r->y <= yHi) {
        int n = 0;
        for (; n < kBatch && r != last && r->y <= yHi; ++r) {
            spans[n] = kNoSpans;
            if (SpansOf(f, *r, s, spans[n])) rows[n++] = r->y;
        }
        for (int k = 0; k < n; ++k) {
            const RowSpans& row = spans[k];
            // Most rows of a hard stamp are sure from end to end: one fill.
            if (row.fa == row.xa && row.fb == row.xb && row.ha > row.hb && row.hma > row.hmb)
                writer.Fill(rows[k], row.xa, row.xb);
            else
                WalkRow(t, rows[k], row, writer);
        }
    }
}

}  // namespace

int RasterizeStamp(const TexelMap& map, Texture& tex, const Mat4& localToWorld, const Mat4& worldToLocal,
                   const PaintStamp& stamp, const StampMasks& masks, bool commit) {
    if (map.empty() || stamp.radius <= 0.f) return 0;
    StampSetup setup;
    if (!Prepare(localToWorld, worldToLocal, stamp, masks, setup)) return 0;
    StampWriter writer(tex, setup, masks, commit);
    const auto& runs = map.runs();
    map.ForEachTriangleInBox(setup.localCenter - setup.half, setup.localCenter + setup.half,
                             [&](const TexelTriangle& t) { RasterizeTriangle(t, runs, setup, writer); });
    return writer.Finish();
}
