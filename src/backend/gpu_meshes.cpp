/*
 * Turns a mesh's CPU arrays into one interleaved vertex buffer and one index buffer under a vertex
 * array, cached by instance id. Get returns the cached buffers while the version matches;
 * otherwise it filters, winds and sorts the triangles, uploads them and records what MeshSides
 * found. Sweep drops entries whose mesh is gone. Get, Sweep and the destructor make GL calls, so
 * the context must still be current for each.
 */
#include "backend/gpu_meshes.h"

#include <epoxy/gl.h>

#include <vector>

#include "backend/mesh_sides.h"

GpuMeshes::~GpuMeshes() {
    for (auto& [key, e] : _entries) Free(e.buffers);
}

void GpuMeshes::Free(Buffers& b) {
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ibo) glDeleteBuffers(1, &b.ibo);
    // Zeroed names mark the buffers as absent, so freeing them a second time does nothing.
    b = {};
}

const GpuMeshes::Buffers* GpuMeshes::Get(Mesh* mesh) {
    if (!mesh) return nullptr;
    // Looked up before the arrays: a mesh released after its upload has none.
    if (auto it = _entries.find(mesh->instanceId());
        it != _entries.end() && it->second.buffers.vao && it->second.version == mesh->version())
        return &it->second.buffers;
    if (mesh->indices.empty() || mesh->positions.empty()) return nullptr;
    Entry& e = _entries[mesh->instanceId()];
    e.source.Reset(mesh);
    // On a re-upload the same GL names are kept and only their contents are replaced.
    if (!e.buffers.vao) {
        glGenVertexArrays(1, &e.buffers.vao);
        glGenBuffers(1, &e.buffers.vbo);
        glGenBuffers(1, &e.buffers.ibo);
    }
    // Interleaved position, normal, uv; missing normals or uvs read as zero.
    const size_t n = mesh->positions.size();
    std::vector<float> data(n * 8, 0.f);
    for (size_t i = 0; i < n; ++i) {
        float* v = &data[i * 8];
        v[0] = mesh->positions[i].x, v[1] = mesh->positions[i].y, v[2] = mesh->positions[i].z;
        if (i < mesh->normals.size()) v[3] = mesh->normals[i].x, v[4] = mesh->normals[i].y, v[5] = mesh->normals[i].z;
        if (i < mesh->uvs.size()) v[6] = mesh->uvs[i].x, v[7] = mesh->uvs[i].y;
    }
    // Indices past the vertices would read out of bounds on the GPU: drop those triangles.
    std::vector<uint32_t> indices;
    indices.reserve(mesh->indices.size());
    // Stops before an incomplete last triple: with 7 indices, t takes 0 and 3, and the seventh is
    // ignored.
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
        if (a < n && b < n && c < n) indices.insert(indices.end(), {a, b, c});
    }
    // This has to follow the filter above, because WindAlongNormals indexes the positions without
    // a bounds check. Both steps work on the local copy, so the mesh's own indices keep their
    // order.
    MeshSides::WindAlongNormals(mesh->positions, mesh->normals, indices);
    e.buffers.facetedCount = static_cast<int>(MeshSides::FacetedFirst(mesh->normals, indices));
    glBindVertexArray(e.buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.buffers.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the bound vertex array, so the array must be bound
    // here and stay bound until the attributes are set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.buffers.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // A vertex is 8 floats, 32 bytes: position at byte 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    e.buffers.indexCount = static_cast<int>(indices.size());
    e.buffers.closed = MeshSides::ClosedOutward(mesh->positions, indices);
    e.version = mesh->version();
    // Comes last because the steps above still read the positions and normals. Later calls are
    // then answered from the cached entry by version, without the arrays.
    if (mesh->releaseAfterUpload) mesh->ReleaseArrays();
    return e.buffers.indexCount > 0 ? &e.buffers : nullptr;
}

void GpuMeshes::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry holds GL names that erasing alone would not release, so they are freed first.
        // erase returns the next iterator, which is why only the other branch advances.
        if (!it->second.source) {
            Free(it->second.buffers);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}
