#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/asset.h"

// Triangle mesh data in the mesh's local space. Positions, normals and
// texture coordinates are per vertex; indices make triangles.
class Mesh : public Asset {
public:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    // Bumped whenever the data changes, so the renderer re-uploads and
    // colliders and paint maps can rebuild.
    uint64_t version() const { return _version; }
    void MarkChanged() { ++_version; }
    void RecalculateNormals();
    // Local-space box of the positions; kept until the version changes, so
    // the renderer can ask every frame without walking the vertices.
    void Bounds(Vec3& min, Vec3& max) const;

    // Set on merged scenery that nothing reads back once it is on the GPU
    // (no collider, no paint, never changed): the renderer lets go of its
    // arrays after the upload, megabytes a map no longer holds twice.
    bool releaseAfterUpload = false;
    // Empties the arrays and keeps the box and the version, so the renderer
    // that has the mesh goes on drawing and culling it as before.
    void ReleaseArrays();

private:
    uint64_t _version = 1;
    mutable uint64_t _boundsVersion = 0;
    mutable Vec3 _boundsMin{0.f};
    mutable Vec3 _boundsMax{0.f};
};
