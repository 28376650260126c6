#pragma once
#include <memory>
#include <string>

#include "backend/render_context.h"
#include "backend/transition_pass.h"
#include "backend/ui_pass.h"
#include "backend/world_pass.h"
#include "platform/render/texture.h"

// Draws one frame of the current engine: the main camera's world, the UI
// canvases and indicator arrows, the screen transition on top. Draws into a
// framebuffer of its own, multisampled when asked and the GPU affords it,
// and resolves into the target framebuffer (the window's, or an offscreen
// one for screenshots). Needs a current GL 3.3 context.
class FrameRenderer {
public:
    static constexpr int kSamples = 4;

    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // False with `error` set when a shader does not build. A missing font is
    // logged and text is left out; the rest still draws.
    bool Init(std::string& error);

    // Samples per pixel wanted: 0 or 1 is off; kAutoSamples is kSamples on a
    // GPU and off on a software rasterizer, which pays for every sample on
    // the CPU. Takes effect with the next frame.
    static constexpr int kAutoSamples = -1;
    void SetMultisampling(int samples);
    // Whether the current GL context is drawn by the CPU (Mesa's llvmpipe and kin).
    static bool SoftwareGl();

    // Draws at width x height pixels and resolves into `targetFramebuffer`,
    // with its lower left corner at (targetX, targetY) there; without
    // multisampling, a frame for the window (framebuffer 0, which must have a
    // depth buffer) is drawn into it straight.
    void Render(int width, int height, unsigned targetFramebuffer = 0, int targetX = 0, int targetY = 0);
    // Draws without resolving: the frame stays in framebuffer(). Read it
    // from there only when samples() is 0.
    static constexpr unsigned kNoResolve = ~0u;
    unsigned framebuffer() const { return _fbo; }
    // Draws rows [bandY, bandY + bandHeight) of a width x height frame into
    // a framebuffer only bandHeight rows tall, without resolving: the rows
    // land at the bottom of framebuffer(). Bands drawn one after another
    // join into the whole frame pixel for pixel, with a fraction of the
    // memory (the buffers and the rasterizer's bins shrink with the band).
    void RenderBand(int width, int height, int bandY, int bandHeight);

    // The last frame, read from `framebuffer` (rows from the bottom, alpha opaque).
    static void ReadPixels(unsigned framebuffer, int width, int height, Texture& into);
    // The bottom `rows` rows of `framebuffer`, as RGBA bytes into `out`
    // (width * rows pixels, rows from the bottom; alpha as drawn).
    static void ReadRows(unsigned framebuffer, int width, int rows, Rgba8* out);

    RenderContext& context() { return *_ctx; }
    int meshesDrawn() const { return _world.meshesDrawn(); }
    int drawCalls() const { return _ctx->batch.drawCalls(); }
    // Triangles of the last frame: the world's meshes in every pass and the
    // quads of sprites, text, UI and shadows.
    int trianglesDrawn() const { return _world.trianglesDrawn() + _ctx->batch.triangles(); }
    int samples() const { return _samples; }
    // The samples asked for by SetMultisampling (kAutoSamples by default).
    int wantedSamples() const { return _wantedSamples; }

private:
    void EnsureTarget(int width, int height);
    void Draw(int width, int height, int bandY, unsigned framebuffer);
    // The samples the frame's own framebuffer gets, asked of GL once per wish.
    int SamplesToUse();
    void SweepNowAndThen();
    void FreeTarget();

    std::unique_ptr<RenderContext> _ctx;
    WorldPass _world;
    UiPass _ui;
    TransitionPass _transition;
    unsigned _fbo = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0, _samples = 0;
    int _wantedSamples = kAutoSamples;
    static constexpr int kUnknown = -2;
    int _samplesFor = kUnknown;  // the wish _samplesToUse answers
    int _samplesToUse = 0;
    int _frames = 0;
};
