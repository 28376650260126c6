/*
 * Draws chosen rows of the frame into an offscreen texture and copies them back over later frames.
 * StripsOf picks the rows; Open saves the GL state, readies the texture and uploads the quads; Aim
 * is then called before drawing each strip, and Close restores what Open saved. Composite can be
 * repeated until Free or the next Open, as it needs only the texture, the strips and the vertex
 * buffer. A failed Open needs no Close.
 */
#include "backend/ui_layer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

#include "platform/log/log.h"

namespace {

// Strip quads come in the frame's clip space; the texture is read texel
// for texel (nearest, at texel centres), so the picture is copied as it
// was drawn. The coordinates are highp: a phone's mediump could not name
// every row of a tall frame.
const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
out highp vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// The colour is passed on unchanged because the texture already holds it multiplied by alpha; the
// blending in Composite relies on that.
const char* kFragment = R"(
uniform sampler2D u_layer;
in highp vec2 v_uv;
out vec4 o_color;
void main() {
    o_color = texture(u_layer, v_uv);
}
)";

// Texture rows come in steps of this many, so a strip growing by a few
// rows does not make a new texture.
constexpr int kRowStep = 64;

}  // namespace

// For a height of 1000, the spans (900, 1100), (-10, 80) and (120, 200) are clamped and sorted to
// (0, 80), (120, 200) and (900, 1000). The gap of 40 is closed and the gap of 700 stays, giving
// rows 0 to 200 at texture row 0 and rows 900 to 1000 at texture row 200.
std::vector<UiLayer::Strip> UiLayer::StripsOf(std::vector<std::pair<int, int>> spans, int height) {
    std::vector<std::pair<int, int>> rows;
    for (auto [first, last] : spans) {
        first = std::max(first, 0);
        last = std::min(last, height);
        if (first < last) rows.emplace_back(first, last);
    }
    // Sorted by first row, so each span needs comparing only with the last joined one.
    std::sort(rows.begin(), rows.end());
    std::vector<std::pair<int, int>> joined;
    for (const auto& r : rows) {
        if (!joined.empty() && r.first - joined.back().second < kJoinGap)
            joined.back().second = std::max(joined.back().second, r.second);
        else
            joined.push_back(r);
    }
    // Every strip is one more pass over the UI's draws when it changes:
    // past a few, the nearest ones are kept together.
    while (joined.size() > static_cast<size_t>(kMostStrips)) {
        size_t nearest = 0;
        for (size_t i = 1; i + 1 < joined.size(); ++i)
            if (joined[i + 1].first - joined[i].second < joined[nearest + 1].first - joined[nearest].second) nearest = i;
        // The joined spans are sorted and apart by now, so the later end is the larger one.
        joined[nearest].second = joined[nearest + 1].second;
        joined.erase(joined.begin() + static_cast<std::ptrdiff_t>(nearest) + 1);
    }
    std::vector<Strip> strips;
    int at = 0;
    for (const auto& [y0, y1] : joined) {
        strips.push_back({y0, y1, at});
        at += y1 - y0;
    }
    return strips;
}

UiLayer::~UiLayer() {
    Free();
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
}

// Tried once only: after a failed shader build, or after Resize clears the ready flag, each later
// call returns false without another attempt.
bool UiLayer::Init() {
    if (_tried) return _ready;
    _tried = true;
    if (!_shader.Build("ui layer", kVertex, kFragment)) return false;
    _shader.Use();
    _shader.Set("u_layer", 0);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    // Four floats a vertex, position then uv, which is the layout Describe writes.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    _ready = true;
    return true;
}

// Clearing the strips and the size makes Composite draw nothing and the next Resize build a new
// texture. The shader, vertex array and buffer stay for reuse.
void UiLayer::Free() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_texture) glDeleteTextures(1, &_texture);
    _fbo = _texture = 0;
    _width = _rows = 0;
    _strips.clear();
}

bool UiLayer::Resize(int width, int rows) {
    // Rounds up to a whole step: 300 rows become 320. A 512-row texture is kept while 320 are
    // wanted (640 > 512) but replaced at 256, where 512 is no longer more than 512.
    const int wanted = (rows + kRowStep - 1) / kRowStep * kRowStep;
    // A texture much taller than needed gives its memory back.
    if (_texture && width == _width && rows <= _rows && wanted * 2 > _rows) return true;
    Free();
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, wanted, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("The UI's layer cannot be drawn into; the UI is drawn straight onto every frame.");
        // Open stored these bindings before calling here, so a failure can put the frame's own
        // framebuffer back.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<unsigned>(_oldDraw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<unsigned>(_oldRead));
        Free();
        _ready = false;
        return false;
    }
    _width = width;
    _rows = wanted;
    return true;
}

void UiLayer::Describe() {
    // Two triangles a strip, in the frame's clip space, reading the strip's
    // texel rows.
    std::vector<float> v;
    const float w = static_cast<float>(_frameW), h = static_cast<float>(_frameH);
    const float u1 = w / static_cast<float>(_width);
    for (const Strip& s : _strips) {
        // In a 1000-row frame, rows 900 to 1000 span 0.8 to 1 in clip space. Kept from row 200 of
        // a 320-row texture, they read v from 0.625 to 0.9375.
        const float y0 = s.y0 / h * 2.f - 1.f, y1 = s.y1 / h * 2.f - 1.f;
        const float v0 = static_cast<float>(s.at) / _rows, v1 = static_cast<float>(s.at + s.rows()) / _rows;
        const float corners[6][4] = {{-1.f, y0, 0.f, v0}, {-1.f, y1, 0.f, v1}, {1.f, y1, u1, v1},
                                     {-1.f, y0, 0.f, v0}, {1.f, y1, u1, v1},  {1.f, y0, u1, v0}};
        for (const auto& c : corners) v.insert(v.end(), c, c + 4);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
}

bool UiLayer::Open(int width, int height, std::vector<Strip> strips) {
    if (!Init() || strips.empty()) return false;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_oldDraw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &_oldRead);
    glGetIntegerv(GL_VIEWPORT, _oldViewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, _oldClear);
    const int rows = strips.back().at + strips.back().rows();
    if (!Resize(width, rows)) return false;
    _frameW = width;
    _frameH = height;
    // Set only after Resize, which may call Free and so clear the strips.
    _strips = std::move(strips);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    // Clearing obeys the scissor, so one left on would keep old pixels outside it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    Describe();
    return true;
}

int UiLayer::Aim(size_t index) {
    const Strip& s = _strips[index];
    // Rows 900 to 1000 kept at 200 give a shift of -700, so frame row 900 lands on texture row
    // 200. The viewport keeps the frame's full size, so the caller must scissor to the strip.
    const int shift = s.at - s.y0;
    glViewport(0, shift, _frameW, _frameH);
    return shift;
}

void UiLayer::Close() {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<unsigned>(_oldDraw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<unsigned>(_oldRead));
    glViewport(_oldViewport[0], _oldViewport[1], _oldViewport[2], _oldViewport[3]);
    glClearColor(_oldClear[0], _oldClear[1], _oldClear[2], _oldClear[3]);
}

void UiLayer::Composite() {
    if (!_texture || _strips.empty()) return;
    _shader.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vao);
    // This blend function is left set, so the caller has to restore its own, as UiPass::Draw does.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_strips.size() * 6));
    glBindVertexArray(0);
}
