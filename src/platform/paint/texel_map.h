#pragma once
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

// For a texture of a given size on a mesh: every texel centre covered by a
// triangle in uv space, with its surface point, and a uniform grid over those
// points so a query visits only the cells it can reach. Built once per mesh
// version; a stamp then costs in proportion to its own area, never to the
// texture's.
class TexelMap {
public:
    void Build(const Mesh& mesh, int width, int height);
    bool IsBuiltFor(const Mesh& mesh, int width, int height) const {
        return _meshId == mesh.instanceId() && _meshVersion == mesh.version() && _width == width && _height == height;
    }

    const std::vector<TexelSample>& samples() const { return _samples; }
    // Local-space bounds of every sample.
    const Vec3& boundsMin() const { return _min; }
    const Vec3& boundsMax() const { return _max; }

    // Calls visit(const TexelSample&) for every sample in the grid cells that
    // overlap the local box [lo, hi]. Samples just outside the box may be
    // visited too; callers test exactly.
    template <class F>
    void ForEachInBox(const Vec3& lo, const Vec3& hi, F&& visit) const {
        if (_samples.empty()) return;
        int c0[3], c1[3];
        for (int a = 0; a < 3; ++a) {
            if (hi[a] < _min[a] || lo[a] > _max[a]) return;
            c0[a] = CellOf(lo[a], a);
            c1[a] = CellOf(hi[a], a);
        }
        for (int z = c0[2]; z <= c1[2]; ++z)
            for (int y = c0[1]; y <= c1[1]; ++y) {
                const size_t row = (static_cast<size_t>(z) * _dims[1] + y) * _dims[0];
                const uint32_t begin = _cellStart[row + c0[0]], end = _cellStart[row + c1[0] + 1];
                for (uint32_t i = begin; i < end; ++i) visit(_samples[i]);
            }
    }

private:
    int CellOf(float v, int axis) const {
        int c = static_cast<int>((v - _min[axis]) / _cell);
        return c < 0 ? 0 : (c >= _dims[axis] ? _dims[axis] - 1 : c);
    }

    std::vector<TexelSample> _samples;  // sorted by cell
    std::vector<uint32_t> _cellStart;   // cells + 1 entries
    Vec3 _min{0.f}, _max{0.f};
    float _cell = 1.f;
    int _dims[3] = {1, 1, 1};
    uint64_t _meshId = 0, _meshVersion = 0;
    int _width = 0, _height = 0;
};
