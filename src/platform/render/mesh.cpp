/*
 * Derives normals and a bounding box from a mesh's vertex arrays and can free those arrays. The
 * version ties this together: new normals bump it, and a box computed for another version is
 * recomputed. Releasing leaves it unchanged, so the box outlives the vertices.
 */
#include "platform/render/mesh.h"

#include <limits>

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0.f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in a shared vertex's normal.
        Vec3 n = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        n = len > 0 ? n / len : Vec3(0, 1, 0);
    }
    MarkChanged();
}

void Mesh::Bounds(Vec3& min, Vec3& max) const {
    if (_boundsVersion != _version) {
        _boundsVersion = _version;
        if (positions.empty()) {
            _boundsMin = _boundsMax = Vec3(0.f);
        } else {
            _boundsMin = Vec3(std::numeric_limits<float>::max());
            _boundsMax = -_boundsMin;
            for (auto& p : positions) {
                _boundsMin = glm::min(_boundsMin, p);
                _boundsMax = glm::max(_boundsMax, p);
            }
        }
    }
    min = _boundsMin;
    max = _boundsMax;
}

void Mesh::ReleaseArrays() {
    Vec3 min, max;
    Bounds(min, max);  // cached for this version before the positions go
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<Vec3>().swap(positions);
    std::vector<Vec3>().swap(normals);
    std::vector<Vec2>().swap(uvs);
    std::vector<uint32_t>().swap(indices);
}
