/*
 * Keeps three parallel vectors with one entry per frame and derives both reports from them.
 * CornerText walks back over recent frames, while Summary covers the whole run; both take their
 * medians through Quantile. Draw lays out CornerText and paints it through the shared batch, so it
 * needs a current GL context, and it does not restore the blend, depth and scissor state it sets.
 */
#include "backend/frame_stats.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "backend/world_quads.h"
#include "platform/ui/canvas_scaler.h"

// Takes its own copy, so sorting leaves the caller's frame order alone. The rank is rounded to the
// nearest entry, with no interpolation: four values at q 0.5 give 0.5 * 3 + 0.5 = 2, the upper of
// the middle two.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto i = static_cast<size_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1) + 0.5);
    return values[i];
}

void FrameStats::Add(double busyMs, double frameMs, int triangles) {
    _busy.push_back(busyMs);
    _length.push_back(frameMs);
    _triangles.push_back(triangles);
}

std::string FrameStats::CornerText() const {
    // The frames of the last second, newest first.
    double second = 0;
    std::vector<double> busy;
    // The frame that crosses 1000 ms is still counted, and its full length goes into the divisor.
    // At 16 ms a frame that is 63 frames over 1008 ms, which gives 62.5 fps.
    for (size_t i = _length.size(); i-- > 0 && second < 1000.0;) {
        second += _length[i];
        busy.push_back(_busy[i]);
    }
    char line[128];
    std::snprintf(line, sizeof line, "%.0f fps\n%.1f ms\n%d tris", second > 0 ? 1000.0 * busy.size() / second : 0.0,
                  Quantile(busy, 0.5), _triangles.empty() ? 0 : _triangles.back());
    return line;
}

void FrameStats::Draw(RenderContext& ctx) const {
    if (!ctx.font.loaded()) return;
    const float scale = CanvasScaleFactor(static_cast<float>(ctx.width), static_cast<float>(ctx.height));
    const float size = 34.f * scale, pad = 10.f * scale;
    const float width = 230.f * scale, height = ctx.font.lineSpacing() * size * 3.f + 2.f * pad;
    // The bottom-left corner, clear of the menus at the top; on a dark
    // panel of its own, so it reads over the sky and white panels alike.
    std::vector<GlyphQuad> glyphs;
    const UiRect box{{pad, pad}, {width - 2.f * pad, height - 2.f * pad}};
    ctx.font.Layout({TextRun{CornerText(), Color::White()}}, size, box, TextAnchor::UpperLeft, false, glyphs);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: the 0.7 panel leaves 0.7 +
    // 0.3 * 1 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ctx.batch.Begin(glm::ortho(0.f, static_cast<float>(ctx.width), 0.f, static_cast<float>(ctx.height), -1.f, 1.f));
    ctx.batch.SetTexture(ctx.Texture(nullptr));
    const Vec3 panel[4] = {{0.f, 0.f, 0.f}, {0.f, height, 0.f}, {width, height, 0.f}, {width, 0.f, 0.f}};
    ctx.batch.Add(panel, {0.f, 0.f}, {1.f, 1.f}, Color{0.1f, 0.08f, 0.2f, 0.7f});
    // With the depth test off, draw order decides what is on top, so the panel goes out before the
    // glyphs.
    ctx.batch.Flush();
    EmitGlyphs(ctx, glyphs, Mat4(1.f), Color::White());
    ctx.batch.Flush();
}

std::string FrameStats::Summary() const {
    double seconds = 0;
    for (double ms : _length) seconds += ms / 1000.0;
    std::vector<double> triangles(_triangles.begin(), _triangles.end());
    char line[256];
    std::snprintf(line, sizeof line,
                  "tapepaint --stats: %zu frames in %.1f s, %.1f fps; busy ms median %.2f, p99 %.2f, max %.2f; "
                  "triangles median %.0f",
                  _busy.size(), seconds, seconds > 0 ? static_cast<double>(_busy.size()) / seconds : 0.0,
                  Quantile(_busy, 0.5), Quantile(_busy, 0.99), Quantile(_busy, 1.0), Quantile(triangles, 0.5));
    return line;
}
