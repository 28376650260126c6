#pragma once
#include <cstdint>
#include <unordered_map>

#include "platform/object/object.h"
#include "platform/render/mesh.h"

// GL buffers for the engine's meshes, re-uploaded when a mesh's version
// moves (a bend deformer rewrites its copy) and freed when it is gone.
class GpuMeshes {
public:
    struct Buffers {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        // The first indices, whose triangles each have one normal (see
        // MeshSides::FacetedFirst); the round ones follow.
        int facetedCount = 0;
        // Encloses a volume, each triangle wound counter-clockwise seen from
        // outside: drawn from outside, the triangles turned away are hidden.
        bool closed = false;
    };

    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    // Null for a mesh with no triangles.
    const Buffers* Get(Mesh* mesh);
    void Sweep();

private:
    struct Entry {
        Ref<Mesh> source;
        Buffers buffers;
        uint64_t version = 0;
    };
    static void Free(Buffers& b);
    std::unordered_map<uint64_t, Entry> _entries;
};
