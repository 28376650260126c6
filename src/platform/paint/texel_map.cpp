#include "platform/paint/texel_map.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells per axis are capped so a degenerate mesh (huge bounds, few texels)
// cannot allocate a giant grid.
constexpr size_t kMaxCells = 1u << 22;
// About this many texel spacings per cell edge: a few dozen samples per
// cell on a flat surface keeps both the cell walk and the waste small.
constexpr float kSpacingsPerCell = 4.f;

float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void TexelMap::Build(const Mesh& mesh, int width, int height) {
    _samples.clear();
    _cellStart.clear();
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
    double area = 0;

    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        if (i0 >= mesh.positions.size() || i1 >= mesh.positions.size() || i2 >= mesh.positions.size()) continue;
        const Vec3 p0 = mesh.positions[i0], p1 = mesh.positions[i1], p2 = mesh.positions[i2];
        Vec3 faceNormal = glm::cross(p1 - p0, p2 - p0);
        const float twiceArea = glm::length(faceNormal);
        if (twiceArea <= 0.f) continue;
        area += 0.5 * twiceArea;
        faceNormal /= twiceArea;
        // Trust the author's vertex normals for which side is the front.
        if (haveNormals && glm::dot(faceNormal, mesh.normals[i0] + mesh.normals[i1] + mesh.normals[i2]) < 0.f)
            faceNormal = -faceNormal;

        const Vec2 uv0 = mesh.uvs[i0] * Vec2(width, height), uv1 = mesh.uvs[i1] * Vec2(width, height),
                   uv2 = mesh.uvs[i2] * Vec2(width, height);
        const float uvArea = Cross2(uv1 - uv0, uv2 - uv0);
        if (std::abs(uvArea) < 1e-12f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({uv0.x, uv1.x, uv2.x}) - 0.5f)));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({uv0.x, uv1.x, uv2.x}) - 0.5f)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({uv0.y, uv1.y, uv2.y}) - 0.5f)));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({uv0.y, uv1.y, uv2.y}) - 0.5f)));
        const float sign = uvArea > 0.f ? 1.f : -1.f, absArea = std::abs(uvArea);
        const float eps = -1e-6f * absArea;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vec2 c(x + 0.5f, y + 0.5f);
                // Barycentric weights of the texel centre, either winding.
                const float w0 = sign * Cross2(uv1 - c, uv2 - c);
                const float w1 = sign * Cross2(uv2 - c, uv0 - c);
                const float w2 = sign * Cross2(uv0 - c, uv1 - c);
                if (w0 < eps || w1 < eps || w2 < eps) continue;
                uint8_t& owner = claimed[static_cast<size_t>(y) * width + x];
                if (owner) continue;
                owner = 1;
                const float b0 = w0 / absArea, b1 = w1 / absArea, b2 = w2 / absArea;
                _samples.push_back({p0 * b0 + p1 * b1 + p2 * b2, faceNormal, x, y});
            }
        }
    }
    if (_samples.empty()) return;

    _min = _max = _samples[0].position;
    for (auto& s : _samples) {
        _min = glm::min(_min, s.position);
        _max = glm::max(_max, s.position);
    }
    const float spacing = static_cast<float>(std::sqrt(area / static_cast<double>(_samples.size())));
    const Vec3 extent = _max - _min;
    _cell = std::max({spacing * kSpacingsPerCell, 1e-6f, glm::length(extent) * 1e-4f});
    for (;;) {
        size_t cells = 1;
        for (int a = 0; a < 3; ++a) {
            _dims[a] = std::max(1, static_cast<int>(extent[a] / _cell) + 1);
            cells *= static_cast<size_t>(_dims[a]);
        }
        if (cells <= kMaxCells) break;
        _cell *= 2.f;
    }

    // Counting sort by cell: each cell's samples become one contiguous run.
    const size_t cellCount = static_cast<size_t>(_dims[0]) * _dims[1] * _dims[2];
    auto cellIndex = [&](const Vec3& p) {
        return (static_cast<size_t>(CellOf(p.z, 2)) * _dims[1] + CellOf(p.y, 1)) * _dims[0] + CellOf(p.x, 0);
    };
    _cellStart.assign(cellCount + 1, 0);
    for (auto& s : _samples) ++_cellStart[cellIndex(s.position) + 1];
    for (size_t i = 0; i < cellCount; ++i) _cellStart[i + 1] += _cellStart[i];
    std::vector<TexelSample> sorted(_samples.size());
    std::vector<uint32_t> next(_cellStart.begin(), _cellStart.end() - 1);
    for (auto& s : _samples) sorted[next[cellIndex(s.position)]++] = s;
    _samples.swap(sorted);
}
