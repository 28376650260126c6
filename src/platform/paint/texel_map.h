#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/mesh.h"

// One texel centre that lies on the mesh: where it is on the surface and
// which way the surface faces there, both in mesh-local space.
struct TexelSample {
    Vec3 position;
    Vec3 normal;
    int32_t x = 0, y = 0;
};

// A triangle of the mesh as it lies in the texture: its corners in texel
// units and on the surface, and the texels it owns as runs along rows.
struct TexelTriangle {
    Vec3 p0, p1, p2;
    Vec2 uv0, uv1, uv2;  // texel units
    Vec3 normal;         // the front, as the mesh's normals say
    float sign = 1.f, absArea = 0.f;
    Vec3 lo{0.f}, hi{0.f};  // local bounds of the corners
    uint32_t firstRun = 0, runCount = 0;

    // Where the centre of texel (x, y) lies on the surface. Always computed
    // the same way, so a texel's point is the same whichever path asks.
    Vec3 PointAt(int x, int y) const {
        const Vec2 c(x + 0.5f, y + 0.5f);
        const float w0 = sign * Cross2(uv1 - c, uv2 - c);
        const float w1 = sign * Cross2(uv2 - c, uv0 - c);
        const float w2 = sign * Cross2(uv0 - c, uv1 - c);
        const float b0 = w0 / absArea, b1 = w1 / absArea, b2 = w2 / absArea;
        return p0 * b0 + p1 * b1 + p2 * b2;
    }
    static float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
};

// Texels [x0, x1] of row y, all owned by one triangle.
struct TexelRun {
    int32_t y = 0, x0 = 0, x1 = 0;
};

// For a texture of a given size on a mesh: which texel centres each
// triangle covers in uv space (as runs along rows; the first triangle to
// cover a texel owns it, so seams are not painted twice) and a uniform grid
// over the triangles, so a stamp finds the few triangles it can reach and
// walks only the rows and spans of texels inside its own reach. Built once
// per mesh version and texture size, when the paintable is enabled; a stamp
// then costs in proportion to its own area, never to the texture's.
class TexelMap {
public:
    void Build(const Mesh& mesh, int width, int height);
    bool IsBuiltFor(const Mesh& mesh, int width, int height) const {
        return _meshId == mesh.instanceId() && _meshVersion == mesh.version() && _width == width && _height == height;
    }

    bool empty() const { return _texelCount == 0; }
    size_t texelCount() const { return _texelCount; }
    const std::vector<TexelTriangle>& triangles() const { return _triangles; }
    const std::vector<TexelRun>& runs() const { return _runs; }
    // Local-space bounds of the triangles that own texels.
    const Vec3& boundsMin() const { return _min; }
    const Vec3& boundsMax() const { return _max; }

    // Calls visit(const TexelTriangle&) once for every texel-owning triangle
    // whose bounds overlap the local box [lo, hi].
    template <class F>
    void ForEachTriangleInBox(const Vec3& lo, const Vec3& hi, F&& visit) const {
        if (_triangles.empty()) return;
        int c0[3], c1[3];
        for (int a = 0; a < 3; ++a) {
            if (hi[a] < _min[a] || lo[a] > _max[a]) return;
            c0[a] = CellOf(lo[a], a);
            c1[a] = CellOf(hi[a], a);
        }
        // A triangle listed in several cells is visited once per query.
        if (++_query == 0) {
            std::fill(_seen.begin(), _seen.end(), 0u);
            _query = 1;
        }
        for (int z = c0[2]; z <= c1[2]; ++z)
            for (int y = c0[1]; y <= c1[1]; ++y)
                for (int x = c0[0]; x <= c1[0]; ++x) {
                    const size_t cell = (static_cast<size_t>(z) * _dims[1] + y) * _dims[0] + x;
                    for (uint32_t i = _cellStart[cell]; i < _cellStart[cell + 1]; ++i) {
                        const uint32_t t = _cellTriangles[i];
                        if (_seen[t] == _query) continue;
                        _seen[t] = _query;
                        const TexelTriangle& tri = _triangles[t];
                        if (tri.hi.x < lo.x || tri.hi.y < lo.y || tri.hi.z < lo.z || tri.lo.x > hi.x ||
                            tri.lo.y > hi.y || tri.lo.z > hi.z)
                            continue;
                        visit(tri);
                    }
                }
    }

    // Every texel on the mesh with its surface point (tests and the
    // every-texel reference of the benchmarks).
    template <class F>
    void ForEachSample(F&& visit) const {
        for (const TexelTriangle& t : _triangles)
            for (uint32_t r = t.firstRun; r < t.firstRun + t.runCount; ++r)
                for (int32_t x = _runs[r].x0; x <= _runs[r].x1; ++x)
                    visit(TexelSample{t.PointAt(x, _runs[r].y), t.normal, x, _runs[r].y});
    }

private:
    int CellOf(float v, int axis) const {
        int c = static_cast<int>((v - _min[axis]) / _cell);
        return c < 0 ? 0 : (c >= _dims[axis] ? _dims[axis] - 1 : c);
    }

    std::vector<TexelTriangle> _triangles;  // only those owning texels, in mesh order
    std::vector<TexelRun> _runs;            // each triangle's runs, row by row
    std::vector<uint32_t> _cellStart;       // cells + 1 entries
    std::vector<uint32_t> _cellTriangles;
    mutable std::vector<uint32_t> _seen;
    mutable uint32_t _query = 0;
    size_t _texelCount = 0;
    Vec3 _min{0.f}, _max{0.f};
    float _cell = 1.f;
    int _dims[3] = {1, 1, 1};
    uint64_t _meshId = 0, _meshVersion = 0;
    int _width = 0, _height = 0;
};
