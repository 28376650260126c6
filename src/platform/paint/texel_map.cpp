/*
 * Turns a mesh's uv layout into per-triangle runs of owned texels, then sorts those triangles into
 * a uniform 3D grid for box queries. Build makes both in one pass over the mesh: the texel walk
 * decides which triangles stay, and the grid is sized from the survivors. ForEachTriangleInBox
 * then reads the cell lists, using the same CellOf mapping that filled them, and PointAt turns a
 * run's texels back into surface points. Bounds, cell size and dimensions must be set before
 * CellOf is called, which fixes the order of the second half.
 */
#include "platform/paint/texel_map.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells per axis are capped so a degenerate mesh (huge bounds, few
// triangles) cannot allocate a giant grid.
constexpr size_t kMaxCells = 1u << 18;

}  // namespace

void TexelMap::Build(const Mesh& mesh, int width, int height) {
    _triangles.clear();
    _runs.clear();
    _cellStart.clear();
    _cellTriangles.clear();
    _seen.clear();
    _query = 0;
    _texelCount = 0;
    // The key is stored before any early return, so a mesh that yields no texels still counts as
    // built and IsBuiltFor answers true for it.
    _meshId = mesh.instanceId();
    _meshVersion = mesh.version();
    _width = width;
    _height = height;
    _min = _max = Vec3(0.f);
    if (width <= 0 || height <= 0 || mesh.uvs.size() != mesh.positions.size()) return;

    const bool haveNormals = mesh.normals.size() == mesh.positions.size();
    // First triangle to claim a texel keeps it, so seams shared by two
    // triangles are not painted twice.
    std::vector<uint8_t> claimed(static_cast<size_t>(width) * height, 0);
    using Cross = TexelTriangle;

    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        if (i0 >= mesh.positions.size() || i1 >= mesh.positions.size() || i2 >= mesh.positions.size()) continue;
        TexelTriangle tri;
        tri.p0 = mesh.positions[i0];
        tri.p1 = mesh.positions[i1];
        tri.p2 = mesh.positions[i2];
        Vec3 faceNormal = glm::cross(tri.p1 - tri.p0, tri.p2 - tri.p0);
        const float twiceArea = glm::length(faceNormal);
        // A triangle without area has no normal to divide out and no surface to paint.
        if (twiceArea <= 0.f) continue;
        faceNormal /= twiceArea;
        // Trust the author's vertex normals for which side is the front.
        if (haveNormals && glm::dot(faceNormal, mesh.normals[i0] + mesh.normals[i1] + mesh.normals[i2]) < 0.f)
            faceNormal = -faceNormal;
        tri.normal = faceNormal;

        tri.uv0 = mesh.uvs[i0] * Vec2(width, height);
        tri.uv1 = mesh.uvs[i1] * Vec2(width, height);
        tri.uv2 = mesh.uvs[i2] * Vec2(width, height);
        const Vec2 uv0 = tri.uv0, uv1 = tri.uv1, uv2 = tri.uv2;
        const float uvArea = Cross::Cross2(uv1 - uv0, uv2 - uv0);
        if (std::abs(uvArea) < 1e-12f) continue;
        // Texel x has its centre at x + 0.5, hence the shift by half. A triangle spanning 2.2 to
        // 5.7 gives floor(1.7) = 1 and ceil(5.2) = 6; the spare texel at each end is rejected by
        // the weight test. Clamping to the texture drops uvs outside it rather than wrapping them.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({uv0.x, uv1.x, uv2.x}) - 0.5f)));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({uv0.x, uv1.x, uv2.x}) - 0.5f)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({uv0.y, uv1.y, uv2.y}) - 0.5f)));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({uv0.y, uv1.y, uv2.y}) - 0.5f)));
        tri.sign = uvArea > 0.f ? 1.f : -1.f;
        tri.absArea = std::abs(uvArea);
        // Slightly below zero, in proportion to the triangle's area, so a centre on a shared edge
        // is not lost to rounding by both neighbours. If both accept it, the claim table gives it
        // to the first.
        const float sign = tri.sign, eps = -1e-6f * tri.absArea;
        tri.firstRun = static_cast<uint32_t>(_runs.size());
        for (int y = y0; y <= y1; ++y) {
            int runStart = -1;
            // Goes one step past x1, where owns stays false, so a run reaching the last column is
            // closed too.
            for (int x = x0; x <= x1 + 1; ++x) {
                bool owns = false;
                if (x <= x1) {
                    const Vec2 c(x + 0.5f, y + 0.5f);
                    // Barycentric weights of the texel centre, either winding.
                    const float w0 = sign * Cross::Cross2(uv1 - c, uv2 - c);
                    const float w1 = sign * Cross::Cross2(uv2 - c, uv0 - c);
                    const float w2 = sign * Cross::Cross2(uv0 - c, uv1 - c);
                    if (w0 >= eps && w1 >= eps && w2 >= eps) {
                        uint8_t& owner = claimed[static_cast<size_t>(y) * width + x];
                        if (!owner) owner = 1, owns = true;
                    }
                }
                if (owns && runStart < 0) runStart = x;
                if (!owns && runStart >= 0) {
                    // Both ends are inclusive: a run begun at 3 and broken at 7 is stored as 3 to
                    // 6 and counts 4 texels.
                    _runs.push_back({y, runStart, x - 1});
                    _texelCount += static_cast<size_t>(x - runStart);
                    runStart = -1;
                }
            }
        }
        tri.runCount = static_cast<uint32_t>(_runs.size()) - tri.firstRun;
        // Dropping the triangle leaves no gap in _runs, since it added none.
        if (tri.runCount == 0) continue;
        tri.lo = glm::min(tri.p0, glm::min(tri.p1, tri.p2));
        tri.hi = glm::max(tri.p0, glm::max(tri.p1, tri.p2));
        _triangles.push_back(tri);
    }
    if (_triangles.empty()) return;

    _min = _triangles[0].lo;
    _max = _triangles[0].hi;
    for (const auto& t : _triangles) {
        _min = glm::min(_min, t.lo);
        _max = glm::max(_max, t.hi);
    }
    // About one triangle per cell on a surface: cells sized by the mean
    // triangle's extent.
    const Vec3 extent = _max - _min;
    double meanSize = 0;
    for (const auto& t : _triangles) meanSize += glm::length(t.hi - t.lo);
    meanSize /= static_cast<double>(_triangles.size());
    // The two floors keep the cell above zero and limit an axis to about ten thousand cells, so
    // the product below stays countable.
    _cell = std::max({static_cast<float>(meanSize), 1e-6f, glm::length(extent) * 1e-4f});
    for (;;) {
        size_t cells = 1;
        for (int a = 0; a < 3; ++a) {
            _dims[a] = std::max(1, static_cast<int>(extent[a] / _cell) + 1);
            cells *= static_cast<size_t>(_dims[a]);
        }
        if (cells <= kMaxCells) break;
        // Doubling roughly halves each axis: 100 x 100 x 100 cells is over the cap, about 50 x 50
        // x 50 is under it. An axis never drops below one cell.
        _cell *= 2.f;
    }

    // Each triangle listed in every cell its bounds overlap (counting sort).
    const size_t cellCount = static_cast<size_t>(_dims[0]) * _dims[1] * _dims[2];
    auto forEachCell = [&](const TexelTriangle& t, auto&& f) {
        for (int z = CellOf(t.lo.z, 2); z <= CellOf(t.hi.z, 2); ++z)
            for (int y = CellOf(t.lo.y, 1); y <= CellOf(t.hi.y, 1); ++y)
                for (int x = CellOf(t.lo.x, 0); x <= CellOf(t.hi.x, 0); ++x)
                    f((static_cast<size_t>(z) * _dims[1] + y) * _dims[0] + x);
    };
    // Counts go in one slot late so the running sum turns them into start offsets. Cells holding
    // 2, 0 and 3 triangles give 0, 2, 2, 5, and the last entry is the total length.
    _cellStart.assign(cellCount + 1, 0);
    for (const auto& t : _triangles) forEachCell(t, [&](size_t c) { ++_cellStart[c + 1]; });
    for (size_t i = 0; i < cellCount; ++i) _cellStart[i + 1] += _cellStart[i];
    _cellTriangles.resize(_cellStart[cellCount]);
    // A separate write cursor per cell, because _cellStart must keep the offsets that queries
    // read.
    std::vector<uint32_t> next(_cellStart.begin(), _cellStart.end() - 1);
    for (uint32_t i = 0; i < _triangles.size(); ++i)
        forEachCell(_triangles[i], [&](size_t c) { _cellTriangles[next[c]++] = i; });
    // Queries number themselves from 1, so zero marks a triangle no query has visited yet.
    _seen.assign(_triangles.size(), 0);
}
