/*
 * Works on plain position, normal and index arrays, three indices to a triangle, without touching
 * GL. Two functions edit the index list in place, one by flipping triangles and the other by
 * reordering them. ClosedOutward only reads: it merges vertices by place, then checks that edges
 * pair up and that the signed volume is positive. Its answer depends on winding, so
 * WindAlongNormals should run first.
 */
#include "backend/mesh_sides.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace MeshSides {

// Indices must already be within range, as they are used here unchecked. If the counts of normals
// and positions differ, nothing is changed.
void WindAlongNormals(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals,
                      std::vector<uint32_t>& indices) {
    if (normals.size() != positions.size()) return;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3& a = positions[indices[t]];
        const Vec3 facing = glm::cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a);
        const Vec3 normal = normals[indices[t]] + normals[indices[t + 1]] + normals[indices[t + 2]];
        // Negative when the winding faces against the summed normals. For corners (0,0,0),
        // (0,1,0), (1,0,0) with normals along +z, facing is (0,0,-1), the sum is (0,0,3) and this
        // is -3, so the last two corners swap. The squared test below asks for a cosine beyond
        // 0.001 without taking a root.
        const float along = glm::dot(facing, normal);
        // Well clear of edge-on: a triangle whose normals lie in its plane keeps its winding.
        if (along < 0.f && along * along > 1e-6f * glm::dot(facing, facing) * glm::dot(normal, normal))
            std::swap(indices[t + 1], indices[t + 2]);
    }
}

size_t FacetedFirst(const std::vector<Vec3>& normals, std::vector<uint32_t>& indices) {
    auto faceted = [&](size_t t) {
        if (indices[t] >= normals.size() || indices[t + 1] >= normals.size() || indices[t + 2] >= normals.size())
            return false;
        const Vec3 &a = normals[indices[t]], &b = normals[indices[t + 1]], &c = normals[indices[t + 2]];
        const float length2 = glm::dot(a, a);
        // Within a hair of one another: the light they give differs by far less than a level.
        const float hair = 1e-8f * length2;
        // Both sides are squared, so 1e-8 lets normals differ by a ten-thousandth of their length.
        // Near-zero normals count as round.
        return length2 > 1e-12f && glm::dot(b - a, b - a) <= hair && glm::dot(c - a, c - a) <= hair;
    };
    std::vector<uint32_t> round;
    size_t kept = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (faceted(t)) {
            // Writing in place is safe because kept never passes t, so no unread triangle is
            // overwritten. Round, faceted, round, faceted becomes the two faceted triangles, then
            // the two round ones, and 6 is returned.
            for (int k = 0; k < 3; ++k) indices[kept + k] = indices[t + k];
            kept += 3;
        } else {
            round.insert(round.end(), {indices[t], indices[t + 1], indices[t + 2]});
        }
    }
    std::copy(round.begin(), round.end(), indices.begin() + static_cast<std::ptrdiff_t>(kept));
    return kept;
}

namespace {

// One id per place: vertices closer than `step` (rounded onto a grid of it)
// are one corner of the surface.
std::vector<uint32_t> PlaceIds(const std::vector<Vec3>& positions, float step) {
    struct Key {
        int64_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            const auto u = [](int64_t v) { return static_cast<uint64_t>(v); };
            // Multiplied as unsigned, where overflow wraps; signed overflow would be undefined.
            return static_cast<size_t>(u(k.x) * 73856093u ^ u(k.y) * 19349663u ^ u(k.z) * 83492791u);
        }
    };
    std::unordered_map<Key, uint32_t, Hash> ids;
    ids.reserve(positions.size());
    std::vector<uint32_t> out(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3 q = positions[i] / step;
        const Key key{std::llround(q.x), std::llround(q.y), std::llround(q.z)};
        // emplace keeps an existing entry, so a repeated place gets the id of its first vertex,
        // and new places are numbered 0, 1, 2 in order.
        out[i] = ids.emplace(key, static_cast<uint32_t>(ids.size())).first->second;
    }
    return out;
}

}  // namespace

bool ClosedOutward(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices) {
    if (positions.empty() || indices.size() < 12) return false;  // a tetrahedron at the least
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const float size = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    // Written as a negation so that a NaN size is refused along with zero.
    if (!(size > 0.f) || !std::isfinite(size)) return false;
    // The grid scales with the mesh: a cube 2 units wide gets steps of 0.00002.
    const std::vector<uint32_t> id = PlaceIds(positions, size * 1e-5f);
    std::vector<uint64_t> edges, reversed;
    edges.reserve(indices.size());
    reversed.reserve(indices.size());
    double volume = 0.0, magnitude = 0.0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t i[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (i[0] >= positions.size() || i[1] >= positions.size() || i[2] >= positions.size()) return false;
        const uint32_t v[3] = {id[i[0]], id[i[1]], id[i[2]]};
        if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) continue;
        for (int k = 0; k < 3; ++k) {
            const uint64_t from = v[k], to = v[(k + 1) % 3];
            // Both ids fit in 32 bits, so a directed edge packs into one integer and its reverse
            // is the same pair swapped.
            edges.push_back(from << 32 | to);
            reversed.push_back(to << 32 | from);
        }
        // Measured from the box's corner, so far-off meshes lose no precision.
        const Vec3 a = positions[i[0]] - lo, b = positions[i[1]] - lo, c = positions[i[2]] - lo;
        // Six times the signed volume of the tetrahedron from the box corner to this triangle. A
        // unit cube wound outward sums to 6. The factor does not matter, since volume is compared
        // with magnitude, which carries it too.
        const double part = static_cast<double>(glm::dot(a, glm::cross(b, c)));
        volume += part;
        magnitude += std::abs(part);
    }
    if (edges.empty()) return false;
    // Once sorted, the lists match only if each directed edge occurs as often as its opposite,
    // repeats included. A single missing triangle leaves its neighbours' edges unpaired and the
    // mesh counts as open.
    std::sort(edges.begin(), edges.end());
    std::sort(reversed.begin(), reversed.end());
    // Well above rounding: a surface shut but flat (two faces back to back) encloses nothing.
    return edges == reversed && volume > 1e-4 * magnitude;
}

}  // namespace MeshSides
