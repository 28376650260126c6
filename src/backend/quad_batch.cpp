#include "backend/quad_batch.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace {

// Sets the size of the fixed index buffer, so no draw may hold more: 8192 quads are 32768 vertices
// and 49152 indices.
constexpr size_t kMaxQuads = 8192;

const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_arc;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_arc;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_arc = a_arc;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// The arc mask (radial fills, rings) is an angle per fragment; software GL
// runs both sides of a branch that varies per fragment, so quads without one
// are drawn by a program that has no arc code at all.
const char* kFragmentHead = R"(
uniform sampler2D u_texture;
uniform int u_mode;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_arc;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    if (u_mode == 1) t = vec4(1.0, 1.0, 1.0, t.r);
)";

// Measures how far the fragment lies from the start angle in the direction of the sweep and drops
// it when that exceeds the sweep. With start 90 and sweep -90, a fragment at angle 0 gives 90 and
// stays; one at 180 gives -90, wrapped to 270, and is discarded.
const char* kArcMask = R"(
    float sweep = v_arc.w;
    if (abs(sweep) < 360.0) {
        vec2 d = v_local - v_arc.xy;
        float angle = degrees(atan(d.y, d.x));
        float along = sweep < 0.0 ? v_arc.z - angle : angle - v_arc.z;
        along = mod(along + 720.0, 360.0);
        if (along > abs(sweep)) discard;
    }
)";

// Discarding nearly transparent fragments keeps them from writing depth as well as colour.
const char* kFragmentTail = R"(
    o_color = t * v_color;
    if (o_color.a <= 0.002) discard;
}
)";

}  // namespace

QuadBatch::~QuadBatch() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

KeptQuads::~KeptQuads() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
}

// The vertex layout of a quad over `vbo`, with the shared indices, in `vao`.
void QuadBatch::Describe(unsigned vao, unsigned vbo) const {
    glBindVertexArray(vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    PointAttributes(vbo, 0);
    glBindVertexArray(0);
}

// Points the bound vertex array's attributes at `vbo` from its vertex
// `first` on, so the shared indices reach a run that starts there (OpenGL ES
// 3.0, and so WebGL 2, has no base vertex for indexed draws).
void QuadBatch::PointAttributes(unsigned vbo, size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = sizeof(QuadVertex);
    const size_t base = first * sizeof(QuadVertex);
    auto attrib = [&](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offset));
    };
    attrib(0, 3, offsetof(QuadVertex, position));
    attrib(1, 2, offsetof(QuadVertex, uv));
    attrib(2, 4, offsetof(QuadVertex, color));
    attrib(3, 2, offsetof(QuadVertex, local));
    attrib(4, 4, offsetof(QuadVertex, arc));
}

bool QuadBatch::Init() {
    if (!_shader.Build("quad", kVertex, std::string(kFragmentHead) + kFragmentTail) ||
        !_arcShader.Build("quad arc", kVertex, std::string(kFragmentHead) + kArcMask + kFragmentTail))
        return false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    std::vector<uint32_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (uint32_t q = 0; q < kMaxQuads; ++q) {
        uint32_t b = q * 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(QuadVertex)), nullptr, GL_DYNAMIC_DRAW);
    Describe(_vao, _vbo);
    _vertices.reserve(kMaxQuads * 4);
    return true;
}

void QuadBatch::Begin(const Mat4& viewProjection) {
    // Pending quads were added under the old matrix and must be drawn with it.
    Flush();
    _viewProjection = viewProjection;
}

void QuadBatch::SetTexture(unsigned texture, QuadTextureMode mode) {
    // Setting the same texture and mode again does not break the batch.
    if (texture == _texture && mode == _mode) return;
    Flush();
    _texture = texture;
    _mode = mode;
}

void QuadBatch::Add(const QuadVertex (&corners)[4]) {
    // The 8193rd quad in a row draws the first 8192 and starts a new batch.
    if (_vertices.size() + 4 > kMaxQuads * 4) Flush();
    _vertices.insert(_vertices.end(), corners, corners + 4);
    // One masked quad moves the whole pending batch to the arc program; its unmasked neighbours
    // still show whole, as the shader tests each sweep.
    for (const QuadVertex& v : corners)
        if (std::abs(v.arc.w) < 360.f) _arcs = true;
}

void QuadBatch::Add(const Vec3 (&p)[4], const Vec2& uvMin, const Vec2& uvMax, const Color& color) {
    Vec4 c = color.ToVec4();
    QuadVertex q[4];
    // The arc member is left out and keeps its default sweep of 360, which masks nothing.
    q[0] = {p[0], {uvMin.x, uvMin.y}, c, {0.f, 0.f}};
    q[1] = {p[1], {uvMin.x, uvMax.y}, c, {0.f, 1.f}};
    q[2] = {p[2], {uvMax.x, uvMax.y}, c, {1.f, 1.f}};
    q[3] = {p[3], {uvMax.x, uvMin.y}, c, {1.f, 0.f}};
    Add(q);
}

void QuadBatch::Use(bool arcs, unsigned texture, QuadTextureMode mode) {
    ShaderProgram& shader = arcs ? _arcShader : _shader;
    shader.Use();
    shader.Set("u_viewProjection", _viewProjection);
    shader.Set("u_texture", 0);
    shader.Set("u_mode", static_cast<int>(mode));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void QuadBatch::Flush() {
    if (_vertices.empty()) return;
    if (_keeping) {
        _keeping->_draws.push_back({_texture, _mode, _arcs, _keeping->_vertices.size(), _vertices.size()});
        _keeping->_vertices.insert(_keeping->_vertices.end(), _vertices.begin(), _vertices.end());
        _vertices.clear();
        _arcs = false;
        return;
    }
    Use(_arcs, _texture, _mode);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Fresh storage for every draw: writing over vertices an earlier draw of
    // the frame still reads would make the driver finish that draw first.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(QuadVertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertices.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++_drawCalls;
    _triangles += static_cast<int>(_vertices.size() / 2);
    _vertices.clear();
    _arcs = false;
}

void QuadBatch::StartKeeping(KeptQuads& kept) {
    Flush();
    _keeping = &kept;
    kept._draws.clear();
    kept._vertices.clear();
}

void QuadBatch::StopKeeping() {
    Flush();
    KeptQuads* kept = _keeping;
    _keeping = nullptr;
    if (!kept) return;
    if (!kept->_vao) {
        glGenVertexArrays(1, &kept->_vao);
        glGenBuffers(1, &kept->_vbo);
        Describe(kept->_vao, kept->_vbo);
    }
    glBindBuffer(GL_ARRAY_BUFFER, kept->_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kept->_vertices.size() * sizeof(QuadVertex)),
                 kept->_vertices.data(), GL_STATIC_DRAW);
}

void QuadBatch::DrawKept(const KeptQuads& kept, size_t index, size_t previousIndex) {
    const KeptQuads::Run& d = kept._draws[index];
    const KeptQuads::Run* previous = previousIndex == kNoRun ? nullptr : &kept._draws[previousIndex];
    // Kept runs follow each other with no other GL work between them: the
    // program, its uniforms and the texture are set only where they change.
    if (!previous || previous->arcs != d.arcs) {
        Use(d.arcs, d.texture, d.mode);
        glBindVertexArray(kept._vao);
    } else {
        if (previous->mode != d.mode) (d.arcs ? _arcShader : _shader).Set("u_mode", static_cast<int>(d.mode));
        if (previous->texture != d.texture) glBindTexture(GL_TEXTURE_2D, d.texture);
    }
    // Each run holds at most kMaxQuads quads, so the shared indices reach
    // it from its first vertex.
    PointAttributes(kept._vbo, d.first);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.count / 4 * 6), GL_UNSIGNED_INT, nullptr);
    ++_drawCalls;
    _triangles += static_cast<int>(d.count / 2);
}

void QuadBatch::EndKept() { glBindVertexArray(0); }
