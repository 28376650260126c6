#include "platform/paint/mask_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/object/scene_object.h"
#include "platform/paint/paint_mask.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace {

using DVec2 = glm::dvec2;
using DVec3 = glm::dvec3;

double Cross2(DVec2 a, DVec2 b) { return a.x * b.y - a.y * b.x; }

// A mask lying on the surface (tape is as flat as the wall) still counts as
// in front of it.
constexpr double kCoplanar = 1e-4;
// How far outside a mask triangle a texel centre may lie, in barycentric
// terms, and still be shadowed: edges shared by two triangles leave no gap.
constexpr double kInside = -1e-6;

bool SameMatrix(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (a[c][r] != b[c][r]) return false;
    return true;
}

}  // namespace

bool MaskLayer::Key::operator==(const Key& o) const {
    return owner == o.owner && meshId == o.meshId && meshVersion == o.meshVersion && shape == o.shape &&
           shapeVersion == o.shapeVersion && SameMatrix(toWorld, o.toWorld);
}

size_t MaskLayer::ShadowedCount() const {
    return static_cast<size_t>(std::count_if(_counts.begin(), _counts.end(), [](uint8_t c) { return c != 0; }));
}

bool MaskLayer::SurfaceChanged(const Surface& s, const Vec3& direction) const {
    if (!_ready || s.map != _map || s.mapBuild != _mapBuild || s.width != _width || s.height != _height ||
        s.owner != _owner || direction != _direction)
        return true;
    // A touched transform may still stand where it stood.
    return s.placed != _placed && !SameMatrix(s.localToWorld, _surfaceToWorld);
}

void MaskLayer::Reset(const Surface& s, const Vec3& direction) {
    _ready = true;
    _map = s.map;
    _mapBuild = s.mapBuild;
    _placed = s.placed;
    _surfaceToWorld = s.localToWorld;
    _toWorld = glm::dmat4(s.localToWorld);
    _owner = s.owner;
    _width = s.width;
    _height = s.height;
    _direction = direction;
    _counts.assign(static_cast<size_t>(_width) * _height, 0);
    _records.clear();
    _maskSet = 0;
    _saturated = _recount = false;

    // A frame across the paint, centred on the surface so plane coordinates stay small.
    _along = glm::normalize(DVec3(direction));
    const DVec3 helper = std::abs(_along.x) < 0.9 ? DVec3(1, 0, 0) : DVec3(0, 1, 0);
    _across1 = glm::normalize(glm::cross(helper, _along));
    _across2 = glm::cross(_along, _across1);
    _origin = DVec3(0.0);
    if (s.map && !s.map->empty())
        _origin = DVec3(_toWorld * glm::dvec4(DVec3(s.map->boundsMin() + s.map->boundsMax()) * 0.5, 1.0));

    _projected.clear();
    if (!s.map) return;
    _projected.reserve(s.map->triangles().size());
    for (const TexelTriangle& t : s.map->triangles()) {
        Projected p;
        const Vec3 corners[3] = {t.p0, t.p1, t.p2};
        const Vec2 uvs[3] = {t.uv0, t.uv1, t.uv2};
        DVec2 q[3];
        double z[3];
        for (int k = 0; k < 3; ++k) {
            const DVec3 d = DVec3(_toWorld * glm::dvec4(DVec3(corners[k]), 1.0)) - _origin;
            q[k] = DVec2(glm::dot(d, _across1), glm::dot(d, _across2));
            z[k] = glm::dot(d, _along);
            p.farthest = k == 0 ? z[k] : std::max(p.farthest, z[k]);
        }
        p.lo = glm::min(q[0], glm::min(q[1], q[2]));
        p.hi = glm::max(q[0], glm::max(q[1], q[2]));
        // Plane point of a texel centre: affine on the triangle.
        const DVec2 e1 = DVec2(uvs[1] - uvs[0]), e2 = DVec2(uvs[2] - uvs[0]);
        const double d = Cross2(e1, e2);
        if (std::abs(d) > 1e-30) {
            const DVec2 f1 = q[1] - q[0], f2 = q[2] - q[0];
            // [sx sy] = [f1 f2] [e1 e2]^-1
            p.sx = (f1 * e2.y - f2 * e1.y) / d;
            p.sy = (f2 * e1.x - f1 * e2.x) / d;
            p.s0 = q[0] - p.sx * double(uvs[0].x) - p.sy * double(uvs[0].y);
            p.det = Cross2(p.sx, p.sy);
            const double g1 = z[1] - z[0], g2 = z[2] - z[0];
            p.zx = (g1 * e2.y - g2 * e1.y) / d;
            p.zy = (g2 * e1.x - g1 * e2.x) / d;
            p.z0 = z[0] - p.zx * double(uvs[0].x) - p.zy * double(uvs[0].y);
        }
        _projected.push_back(p);
    }
}

MaskLayer::Key MaskLayer::KeyOf(const PaintMask& mask, bool withPose) {
    Key k;
    k.owner = mask.sceneObject();
    if (const Mesh* mesh = mask.mesh()) {
        k.meshId = mesh->instanceId();
        k.meshVersion = mesh->version();
    }
    k.shape = mask._shape.get();
    if (k.shape) k.shapeVersion = k.shape->version();
    if (withPose) k.toWorld = mask.transform().localToWorldMatrix();
    return k;
}

void MaskLayer::Sync(const Surface& surface, const std::vector<PaintMask*>& masks, uint64_t maskSet,
                     const Vec3& direction) {
    if (SurfaceChanged(surface, direction)) Reset(surface, direction);
    _placed = surface.placed;
    if (maskSet != _maskSet || _records.size() != masks.size()) {
        Rematch(masks, maskSet);
    } else {
        for (size_t i = 0; i < masks.size(); ++i) Update(_records[i], *masks[i], false);
    }
    if (_recount) Recount();
}

void MaskLayer::Prepare(const Surface& surface) {
    if (SurfaceChanged(surface, _direction)) Reset(surface, _direction);
}

void MaskLayer::Refresh(const Surface& surface, PaintMask* mask, bool force) {
    // A fresh layer draws this mask now; the next sync draws the others.
    if (SurfaceChanged(surface, _direction)) Reset(surface, _direction);
    auto it = std::find_if(_records.begin(), _records.end(), [&](const Record& r) { return r.mask == mask; });
    if (it == _records.end()) {
        _records.emplace_back().mask = mask;
        _maskSet = 0;  // the records no longer follow the mask list's order
        Update(_records.back(), *mask, true);
    } else {
        Update(*it, *mask, force);
    }
    if (_recount) Recount();
}

void MaskLayer::Rematch(const std::vector<PaintMask*>& masks, uint64_t maskSet) {
    std::vector<Record> next;
    next.reserve(masks.size());
    std::vector<bool> kept(_records.size(), false);
    for (PaintMask* m : masks) {
        size_t j = 0;
        while (j < _records.size() && (kept[j] || _records[j].mask != m)) ++j;
        if (j < _records.size()) {
            kept[j] = true;
            next.push_back(std::move(_records[j]));
            Update(next.back(), *m, false);
        } else {
            next.emplace_back().mask = m;
            Update(next.back(), *m, true);
        }
    }
    for (size_t j = 0; j < _records.size(); ++j)
        if (!kept[j]) Erase(_records[j].runs);
    _records = std::move(next);
    _maskSet = maskSet;
}

void MaskLayer::Update(Record& record, PaintMask& mask, bool force) {
    const uint64_t placed = mask.transform().lastChangeInHierarchy();
    Key key = KeyOf(mask, false);
    if (!force && placed == record.placed) {
        key.toWorld = record.key.toWorld;
        if (key == record.key) return;
    }
    key.toWorld = mask.transform().localToWorldMatrix();
    record.placed = placed;
    if (!force && key == record.key) return;
    Erase(record.runs);
    Draw(mask, key, record.runs);
    Add(record.runs);
    record.key = key;
    ++_draws;
}

void MaskLayer::Add(const std::vector<TexelRun>& runs) {
    for (const TexelRun& r : runs) {
        uint8_t* row = _counts.data() + static_cast<size_t>(r.y) * _width;
        for (int x = r.x0; x <= r.x1; ++x) {
            if (row[x] == 255) _saturated = true;  // counted again from the records when one goes
            else ++row[x];
        }
    }
}

void MaskLayer::Erase(const std::vector<TexelRun>& runs) {
    if (_saturated) {
        _recount = true;
        return;
    }
    for (const TexelRun& r : runs) {
        uint8_t* row = _counts.data() + static_cast<size_t>(r.y) * _width;
        for (int x = r.x0; x <= r.x1; ++x) --row[x];
    }
}

void MaskLayer::Recount() {
    std::fill(_counts.begin(), _counts.end(), 0);
    _saturated = _recount = false;
    for (const Record& r : _records) Add(r.runs);
}

MaskLayer::DVec3 MaskLayer::Place(const TexelTriangle& t, int x, int y) const {
    // The texel's surface point as every stamp computes it.
    const DVec3 d = DVec3(_toWorld * glm::dvec4(DVec3(t.PointAt(x, y)), 1.0)) - _origin;
    return {glm::dot(d, _across1), glm::dot(d, _across2), glm::dot(d, _along)};
}

bool MaskLayer::Covers(const TexelTriangle& t, int x, int y, const MaskTriangle& m, const Texture* shape) const {
    const DVec3 placed = Place(t, x, y);
    const DVec2 q(placed.x, placed.y);
    if (q.x < m.lo.x || q.y < m.lo.y || q.x > m.hi.x || q.y > m.hi.y) return false;
    const double b0 = Cross2(m.b - q, m.c - q) * m.invArea;
    const double b1 = Cross2(m.c - q, m.a - q) * m.invArea;
    const double b2 = 1.0 - b0 - b1;
    if (b0 < kInside || b1 < kInside || b2 < kInside) return false;
    if (b0 * m.wa + b1 * m.wb + b2 * m.wc > placed.z + kCoplanar) return false;  // the mask is behind it
    if (shape) {
        const float f0 = static_cast<float>(b0), f1 = static_cast<float>(b1), f2 = static_cast<float>(b2);
        if (shape->Sample(m.uva * f0 + m.uvb * f1 + m.uvc * f2).a < 0.5f) return false;
    }
    return true;
}

void MaskLayer::DrawPair(const TexelTriangle& t, const Projected& p, const MaskTriangle& m, const Texture* shape) {
    const auto& runs = _map->runs();
    const TexelRun* first = runs.data() + t.firstRun;
    const TexelRun* last = first + t.runCount;
    // Emits the texels of [from, to] on row y that pass as runs.
    auto emit = [&](int y, int from, int to, auto&& passes) {
        int start = -1;
        for (int x = from; x <= to + 1; ++x) {
            const bool covered = x <= to && passes(x);
            if (covered && start < 0) start = x;
            if (!covered && start >= 0) {
                _scratch.push_back({y, start, x - 1});
                start = -1;
            }
        }
    };
    const double scale = glm::length(p.sx) * glm::length(p.sy);
    if (!(std::abs(p.det) > 1e-9 * scale)) {
        // Edge-on to the paint: no spans to solve for, every texel is tested.
        for (const TexelRun* r = first; r != last; ++r)
            emit(r->y, r->x0, r->x1, [&](int x) { return Covers(t, x, r->y, m, shape); });
        return;
    }
    // The rows the mask triangle's corners span on this surface triangle.
    const double inv = 1.0 / p.det;
    auto rowOf = [&](DVec2 q) { return Cross2(p.sx, q - p.s0) * inv; };
    const double ya = rowOf(m.a), yb = rowOf(m.b), yc = rowOf(m.c);
    const int yLo = static_cast<int>(std::floor(std::clamp(std::min({ya, yb, yc}) - 1.5, -1e9, 1e9)));
    const int yHi = static_cast<int>(std::ceil(std::clamp(std::max({ya, yb, yc}) + 0.5, -1e9, 1e9)));
    // Everything the test reads is affine in the texel centre c: the plane
    // point q = s0 + sx c.x + sy c.y, the barycentrics, and the mask's depth
    // less the texel's. So on a row the shadowed centres are one span,
    // solved for in double precision: value0 + valueY c.y + valueX c.x >= limit.
    struct Affine {
        double v0, vy, vx, limit;
    };
    Affine terms[8];
    auto bary = [&](DVec2 q, double out[3]) {
        out[0] = Cross2(m.b - q, m.c - q) * m.invArea;
        out[1] = Cross2(m.c - q, m.a - q) * m.invArea;
        out[2] = 1.0 - out[0] - out[1];
    };
    double b00[3], b10[3], b01[3];
    bary(p.s0, b00);
    bary(p.s0 + p.sx, b10);
    bary(p.s0 + p.sy, b01);
    for (int k = 0; k < 3; ++k) terms[k] = {b00[k], b01[k] - b00[k], b10[k] - b00[k], kInside};
    // Inside the triangle's box too, as a texel-by-texel test checks first.
    terms[3] = {p.s0.x, p.sy.x, p.sx.x, m.lo.x};
    terms[4] = {p.s0.y, p.sy.y, p.sx.y, m.lo.y};
    terms[5] = {-p.s0.x, -p.sy.x, -p.sx.x, -m.hi.x};
    terms[6] = {-p.s0.y, -p.sy.y, -p.sx.y, -m.hi.y};
    // The mask in front of the texel, or on the surface.
    auto depthAt = [&](const double b[3]) { return b[0] * m.wa + b[1] * m.wb + b[2] * m.wc; };
    const double d00 = depthAt(b00), d10 = depthAt(b10), d01 = depthAt(b01);
    terms[7] = {-(d00 - p.z0), -(d01 - d00 - p.zy), -(d10 - d00 - p.zx), -kCoplanar};
    // Each term bounds the span from below or above, or holds for a whole
    // row or none: sorted once, so a row costs a few multiply-adds.
    struct Bound {
        double a, b;  // the bound on the centre x for row centre cy: a + b cy
    };
    Bound lower[8], upper[8];
    int lowers = 0, uppers = 0;
    double constantY[8][2];  // terms that do not change along a row: v0 + vy cy >= limit
    int constants = 0;
    for (const Affine& t : terms) {
        if (std::abs(t.vx) < 1e-300) {
            constantY[constants][0] = t.v0 - t.limit;
            constantY[constants++][1] = t.vy;
            continue;
        }
        const double inv = 1.0 / t.vx;
        const Bound bound{(t.limit - t.v0) * inv, -t.vy * inv};
        if (t.vx > 0) lower[lowers++] = bound;
        else upper[uppers++] = bound;
    }

    const TexelRun* r = std::lower_bound(first, last, yLo, [](const TexelRun& run, int y) { return run.y < y; });
    for (; r != last && r->y <= yHi; ++r) {
        const double cy = r->y + 0.5;
        bool holds = true;
        for (int k = 0; k < constants; ++k) holds &= constantY[k][0] + constantY[k][1] * cy >= 0.0;
        if (!holds) continue;
        double lo = -1e9, hi = 1e9;
        for (int k = 0; k < lowers; ++k) lo = std::max(lo, lower[k].a + lower[k].b * cy);
        for (int k = 0; k < uppers; ++k) hi = std::min(hi, upper[k].a + upper[k].b * cy);
        if (lo > hi) continue;
        const int xa = std::max(r->x0, static_cast<int>(std::ceil(std::clamp(lo - 0.5, -1e9, 1e9))));
        const int xb = std::min(r->x1, static_cast<int>(std::floor(std::clamp(hi - 0.5, -1e9, 1e9))));
        if (xa > xb) continue;
        if (!shape) {
            _scratch.push_back({r->y, xa, xb});
            continue;
        }
        // A hole in the shape's picture lets paint through.
        emit(r->y, xa, xb, [&](int x) {
            const double c = x + 0.5;
            const float f0 = static_cast<float>(terms[0].v0 + terms[0].vy * cy + terms[0].vx * c);
            const float f1 = static_cast<float>(terms[1].v0 + terms[1].vy * cy + terms[1].vx * c);
            const float f2 = static_cast<float>(terms[2].v0 + terms[2].vy * cy + terms[2].vx * c);
            return shape->Sample(m.uva * f0 + m.uvb * f1 + m.uvc * f2).a >= 0.5f;
        });
    }
}

void MaskLayer::Draw(const PaintMask& mask, const Key& key, std::vector<TexelRun>& out) {
    out.clear();
    const Mesh* mesh = mask.mesh();
    if (!_map || !mesh || mesh->indices.size() < 3 || key.owner == _owner) return;
    const bool haveUvs = mesh->uvs.size() == mesh->positions.size();
    const Texture* shape = key.shape;
    if (shape && (!haveUvs || shape->width() == 0)) shape = nullptr;

    // Every vertex once onto the plane across the paint.
    std::vector<DVec3> placed(mesh->positions.size());
    DVec2 lo(1e300), hi(-1e300);
    for (size_t i = 0; i < placed.size(); ++i) {
        const DVec3 d = DVec3(Vec3(key.toWorld * Vec4(mesh->positions[i], 1.f))) - _origin;
        placed[i] = {glm::dot(d, _across1), glm::dot(d, _across2), glm::dot(d, _along)};
        lo = glm::min(lo, DVec2(placed[i]));
        hi = glm::max(hi, DVec2(placed[i]));
    }
    // The surface triangles under the mask at all.
    const auto& triangles = _map->triangles();
    std::vector<uint32_t> under;
    for (uint32_t k = 0; k < triangles.size(); ++k) {
        const Projected& p = _projected[k];
        if (p.hi.x >= lo.x && p.hi.y >= lo.y && p.lo.x <= hi.x && p.lo.y <= hi.y) under.push_back(k);
    }
    if (under.empty()) return;

    _scratch.clear();
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        const uint32_t i0 = mesh->indices[t], i1 = mesh->indices[t + 1], i2 = mesh->indices[t + 2];
        if (i0 >= placed.size() || i1 >= placed.size() || i2 >= placed.size()) continue;
        MaskTriangle m;
        m.a = DVec2(placed[i0]);
        m.b = DVec2(placed[i1]);
        m.c = DVec2(placed[i2]);
        const double area = Cross2(m.b - m.a, m.c - m.a);
        // Edge-on to the paint (the sides of a strip): casts no shadow, or
        // one thinner than the rounding of any texel's position.
        if (std::abs(area) < 1e-14 || std::abs(area) < 1e-7 * glm::length(m.b - m.a) * glm::length(m.c - m.a))
            continue;
        m.invArea = 1.0 / area;
        m.wa = placed[i0].z;
        m.wb = placed[i1].z;
        m.wc = placed[i2].z;
        m.nearest = std::min({m.wa, m.wb, m.wc});
        m.lo = glm::min(m.a, glm::min(m.b, m.c));
        m.hi = glm::max(m.a, glm::max(m.b, m.c));
        if (shape) {
            m.uva = mesh->uvs[i0];
            m.uvb = mesh->uvs[i1];
            m.uvc = mesh->uvs[i2];
        }
        for (uint32_t k : under) {
            const Projected& p = _projected[k];
            if (p.hi.x < m.lo.x || p.hi.y < m.lo.y || p.lo.x > m.hi.x || p.lo.y > m.hi.y) continue;
            if (m.nearest > p.farthest + kCoplanar) continue;  // wholly behind this part of the surface
            DrawPair(triangles[k], p, m, shape);
        }
    }
    // Disjoint runs, row by row: a texel under two triangles of one mask
    // counts once. Bucketed by row (each pair gives its rows in order), then
    // the few runs of a row sorted and merged.
    if (_scratch.empty()) return;
    _rowStart.assign(static_cast<size_t>(_height) + 1, 0);
    for (const TexelRun& r : _scratch) ++_rowStart[static_cast<size_t>(r.y) + 1];
    for (int y = 0; y < _height; ++y) _rowStart[y + 1] += _rowStart[y];
    _sorted.resize(_scratch.size());
    {
        std::vector<uint32_t> next(_rowStart.begin(), _rowStart.end() - 1);
        for (const TexelRun& r : _scratch) _sorted[next[r.y]++] = r;
    }
    for (int y = 0; y < _height; ++y) {
        TexelRun* a = _sorted.data() + _rowStart[y];
        TexelRun* b = _sorted.data() + _rowStart[y + 1];
        if (a == b) continue;
        std::sort(a, b, [](const TexelRun& u, const TexelRun& v) { return u.x0 < v.x0; });
        for (TexelRun* r = a; r != b; ++r) {
            if (r != a && r->x0 <= out.back().x1 + 1) out.back().x1 = std::max(out.back().x1, r->x1);
            else out.push_back(*r);
        }
    }
}
