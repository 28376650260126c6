#include "backend/frame_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen_transition_effect.h"
#include "platform/ui/text_metrics.h"

FrameRenderer::FrameRenderer() : _ctx(std::make_unique<RenderContext>()) {}

FrameRenderer::~FrameRenderer() {
    // The installed measuring function holds a raw pointer to the context, so it must be removed
    // before the context is freed.
    TextMetrics::Install({});
    FreeTarget();
}

bool FrameRenderer::Init(std::string& error) {
    // Only shader failures stop the start; a missing font is logged and the game runs on.
    if (!_ctx->batch.Init() || !_world.Init()) {
        error = "the renderer's shaders do not build (see the log)";
        return false;
    }
    std::string fontError;
    if (!_ctx->font.Load(FontAtlas::DefaultPath(), fontError))
        Log::Error("Text is not drawn: " + fontError + " (install fonts-dejavu-core).");
    if (!_ctx->display.Load(FontAtlas::DisplayPath(), fontError))
        Log::Warning("Titles use the plain font: " + fontError + " (install fonts-comfortaa).");
    // Layouts that centre a line by its width measure it with the atlas it is drawn with.
    RenderContext* ctx = _ctx.get();
    // Without a loaded font nothing is installed, as there would be no advances to measure with.
    if (ctx->font.loaded())
        TextMetrics::Install([ctx](const std::string& font, const std::string& text, float size) {
            return ctx->FontFor(font).LineWidth(text, size);
        });
    return true;
}

void FrameRenderer::FreeTarget() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    // Zeroed names make a second call harmless and tell EnsureTarget to build again.
    _fbo = _color = _depth = 0;
    _width = _height = 0;
}

void FrameRenderer::SetMultisampling(int samples) {
    if (samples == _wantedSamples) return;
    _wantedSamples = samples;
    _samplesFor = kUnknown;
    FreeTarget();  // rebuilt with the new count on the next frame
}

// Looks for the names of known processor-based renderers, where multisampling costs too much to be
// the automatic choice.
bool FrameRenderer::SoftwareGl() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string name(renderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "lavapipe"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

int FrameRenderer::SamplesToUse() {
    if (_samplesFor == _wantedSamples) return _samplesToUse;
    int maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int wanted = _wantedSamples == kAutoSamples ? (SoftwareGl() ? 0 : kSamples) : _wantedSamples;
    _samplesFor = _wantedSamples;
    _samplesToUse = std::clamp(wanted > 1 ? wanted : 0, 0, std::max(maxSamples, 0));
    return _samplesToUse;
}

void FrameRenderer::EnsureTarget(int width, int height) {
    if (_fbo && width == _width && height == _height) return;
    FreeTarget();
    _samples = SamplesToUse();
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("The multisampled framebuffer is incomplete; frames may come out blank.");
    _width = width;
    _height = height;
}

void FrameRenderer::Render(int width, int height, unsigned target, int targetX, int targetY) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (target == 0 && targetX == 0 && targetY == 0 && SamplesToUse() == 0) {
        // Without multisampling a frame of our own would only be copied to
        // the window: the window's buffers (colour and depth) are drawn into
        // straight, which spares the copy of every pixel and a frame's
        // worth of memory. A frame set in from the window's corner (the
        // pillarboxed frame of a wide window) is drawn and copied there.
        FreeTarget();
        _samples = 0;
        Draw(width, height, 0, 0);
        SweepNowAndThen();
        return;
    }
    EnsureTarget(width, height);
    Draw(width, height, 0, _fbo);
    if (target != kNoResolve) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, width, height, targetX, targetY, targetX + width, targetY + height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    }
    SweepNowAndThen();
}

void FrameRenderer::RenderBand(int width, int height, int bandY, int bandHeight) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    bandHeight = std::clamp(bandHeight, 1, height);
    EnsureTarget(width, bandHeight);
    Draw(width, height, bandY, _fbo);
    // One frame however many bands it is drawn in.
    if (bandY == 0) SweepNowAndThen();
}

void FrameRenderer::Draw(int width, int height, int bandY, unsigned framebuffer) {
    RenderContext& ctx = *_ctx;
    ctx.width = width;
    ctx.height = height;
    ctx.bandY = bandY;
    ctx.batch.ResetStats();

    // The viewport spans the whole frame, shifted down by the band's first
    // row: the rasterizer keeps only the rows inside the framebuffer, and
    // every pixel gets the same coordinates it has in the whole frame.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, -bandY, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // A soft pastel for a frame with no camera at all.
    glClearColor(0.93f, 0.9f, 0.97f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (Camera* camera = Camera::main()) {
        // The camera's rectangle as parts of this framebuffer.
        Vec4 r = camera->rect;
        float x0 = std::clamp(r.x, 0.f, 1.f), y0 = std::clamp(r.y, 0.f, 1.f);
        float x1 = std::clamp(r.x + r.z, 0.f, 1.f), y1 = std::clamp(r.y + r.w, 0.f, 1.f);
        glViewport(static_cast<int>(x0 * width), static_cast<int>(y0 * height) - bandY,
                   std::max(1, static_cast<int>((x1 - x0) * width)), std::max(1, static_cast<int>((y1 - y0) * height)));
        _world.Draw(ctx, *camera);
        glViewport(0, -bandY, width, height);
    }
    ctx.worldTexts.EndFrame();
    _ui.Draw(ctx);
    if (ScreenTransitionEffect* effect = ScreenTransitionEffect::Active()) _transition.Draw(ctx, *effect);
}

// Counts frames, not time: 60 frames are one second only at 60 a second.
void FrameRenderer::SweepNowAndThen() {
    // Copies of deleted textures and meshes go every second or so.
    if (++_frames % 60 == 0) {
        _ctx->textures.Sweep();
        _ctx->meshes.Sweep();
    }
}

void FrameRenderer::ReadPixels(unsigned framebuffer, int width, int height, Texture& into) {
    into.Resize(width, height);
    ReadRows(framebuffer, width, height, into.pixels().data());
    // Blending can leave partial alpha in the frame, which would make the captured picture
    // see-through.
    for (Rgba8& p : into.pixels()) p.a = 255;
    into.MarkDirty();
}

// Fills `out` from the bottom row up; it must hold width * rows pixels. GL does not read pixels
// straight from a multisampled framebuffer, so the one given must be single-sampled.
void FrameRenderer::ReadRows(unsigned framebuffer, int width, int rows, Rgba8* out) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // RGBA rows are multiples of four bytes at any width, so an alignment of 4 adds no padding
    // between them.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, out);
}
