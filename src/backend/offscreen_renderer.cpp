#include "backend/offscreen_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/render/png_writer.h"
#include "platform/render/screen.h"
#include "platform/render/texture_io.h"

OffscreenRenderer::~OffscreenRenderer() {
    if (_window.isOpen()) {
        _renderer.reset();
        if (_fbo) glDeleteFramebuffers(1, &_fbo);
        if (_color) glDeleteRenderbuffers(1, &_color);
    }
}

bool OffscreenRenderer::Open(std::string& error) {
    if (!_window.Open("TapePaint (offscreen)", 64, 64, false, error)) return false;
    _renderer = std::make_unique<FrameRenderer>();
    if (!_renderer->Init(error)) {
        _renderer.reset();
        _window.Close();
        return false;
    }
    // Screenshots are full-size pictures made by the CPU under Xvfb: four
    // samples a pixel would double their time and memory.
    _renderer->SetMultisampling(0);
    return true;
}

void OffscreenRenderer::EnsureResolve(int width, int height) {
    if (_fbo && width == _width && height == _height) return;
    if (!_fbo) {
        glGenFramebuffers(1, &_fbo);
        glGenRenderbuffers(1, &_color);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    _width = width;
    _height = height;
}

void OffscreenRenderer::Render(int width, int height) {
    if (!_renderer) return;
    EnsureResolve(width, height);
    _renderer->Render(width, height, _fbo);
}

void OffscreenRenderer::Capture(Texture& into) {
    if (!_renderer) return;
    const int w = std::max(Screen::width(), 1), h = std::max(Screen::height(), 1);
    if (_renderer->wantedSamples() == 0 || _renderer->wantedSamples() == 1) {
        // Without multisampling the renderer's own framebuffer holds the
        // picture as it is, so each band is read there into its rows: no
        // full-size GPU buffer at all, and Mesa's per-frame bins cover a
        // band instead of the whole 1080 x 1920 picture.
        into.Resize(w, h);
        const int band = std::min(h, kBandRows);
        for (int y = 0; y < h; y += band) {
            const int rows = std::min(band, h - y);
            _renderer->RenderBand(w, h, y, band);
            FrameRenderer::ReadRows(_renderer->framebuffer(), w, rows, into.pixels().data() + static_cast<size_t>(y) * w);
        }
        for (Rgba8& p : into.pixels()) p.a = 255;
        into.MarkDirty();
        return;
    }
    _renderer->Render(w, h, FrameRenderer::kNoResolve);
    EnsureResolve(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _renderer->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    FrameRenderer::ReadPixels(_fbo, w, h, into);
}

bool OffscreenRenderer::SavePng(const std::string& path) {
    if (!_renderer) return false;
    const int w = std::max(Screen::width(), 1), h = std::max(Screen::height(), 1);
    if (_renderer->wantedSamples() != 0 && _renderer->wantedSamples() != 1) {
        Texture shot;
        Capture(shot);
        return ::SavePng(shot, path);
    }
    // The file is written band by band as the bands are drawn, top band
    // first, the same bands as Capture draws: a full-size shot never sits
    // whole in memory next to the rasterizer's own buffers.
    const int band = std::min(h, kBandRows);
    std::vector<Rgba8> rows(static_cast<size_t>(w) * band);
    int bandY = -1;  // the first row (from the bottom) of the band in `rows`
    return WritePng(w, h, [&](int fromTop) -> const Rgba8* {
        const int y = h - 1 - fromTop;
        if (bandY < 0 || y < bandY) {
            bandY = y / band * band;
            const int count = std::min(band, h - bandY);
            _renderer->RenderBand(w, h, bandY, band);
            FrameRenderer::ReadRows(_renderer->framebuffer(), w, count, rows.data());
            for (Rgba8& p : rows) p.a = 255;
        }
        return rows.data() + static_cast<size_t>(y - bandY) * w;
    }, path);
}

void OffscreenRenderer::Finish() { glFinish(); }
