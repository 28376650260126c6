#include "backend/desktop_app.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "backend/audio_device.h"
#include "backend/frame_renderer.h"
#include "backend/frame_stats.h"
#include "backend/full_screen.h"
#include "backend/gl_window.h"
#include "backend/pillarbox.h"
#include "backend/sdl_input.h"
#include "backend/window_events.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/input/live_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"

namespace {

using ClockType = std::chrono::steady_clock;

// A remembered placement is used only while it still lands on a screen
// (a monitor may have gone since); otherwise the window opens centred.
bool OnSomeDisplay(const WindowPlacement& p) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
        // Its title bar's middle is reachable: the player can grab it.
        const int cx = p.x + p.width / 2;
        if (cx >= bounds.x && cx < bounds.x + bounds.w && p.y >= bounds.y && p.y < bounds.y + bounds.h) return true;
    }
    return false;
}

void ApplyPlacement(SDL_Window* window, FullScreen& full, const WindowPlacement& p) {
    SDL_SetWindowSize(window, p.width, p.height);
    if (OnSomeDisplay(p)) SDL_SetWindowPosition(window, p.x, p.y);
    else SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (p.fullscreen) full.Set(true);
}

// The windowed geometry (what full screen returns to) and the full-screen flag.
WindowPlacement CurrentPlacement(SDL_Window* window, const FullScreen& full, const WindowPlacement& windowed) {
    WindowPlacement p = windowed;
    p.fullscreen = full.on();
    if (!p.fullscreen) {
        SDL_GetWindowPosition(window, &p.x, &p.y);
        SDL_GetWindowSize(window, &p.width, &p.height);
    }
    return p;
}

// Frames come no faster than the display shows them; where vsync does not
// block the swap (no vsync, or a driver that ignores it) this sleep does.
int FrameRateCap(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    const bool vsync = SDL_GL_GetSwapInterval() != 0;
    if (vsync && display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return std::max(mode.refresh_rate, DesktopApp::kFallbackRefreshRate);
    return DesktopApp::kFallbackRefreshRate;
}

void WaitForFrameEnd(ClockType::time_point frameStart, int framesPerSecond) {
    const auto frame = std::chrono::duration_cast<ClockType::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    const auto end = frameStart + frame;
    if (ClockType::now() < end) std::this_thread::sleep_until(end);
}

}  // namespace

int DesktopApp::Run(Engine& engine, std::string& error, std::optional<WindowPlacement>& placement, bool stats,
                    const Driver& driver) {
    // Touch screens send finger events; the mouse copies SDL would add are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    GlWindow window;
    const int width = placement ? placement->width : kDefaultWidth;
    const int height = placement ? placement->height : kDefaultHeight;
    if (!window.Open("TapePaint", width, height, true, error)) return 1;
    WindowPlacement windowed = placement.value_or(WindowPlacement{0, 0, width, height, false});
    FullScreen full(window.window());
    if (placement) ApplyPlacement(window.window(), full, *placement);
    FrameRenderer renderer;
    if (!renderer.Init(error)) return 1;
    AudioDevice audio;
    std::string audioError;
    if (!audio.Open(audioError)) Log::Warning("The game runs without sound: " + audioError);

    // While a driver plays, the game takes its input from the driver's
    // scripted source only: the mouse over the window does not join in.
    LiveInputSource* input = nullptr;
    auto goLive = [&] {
        auto source = std::make_unique<LiveInputSource>();
        input = source.get();
        engine.Module<InputSystem>().SetSource(std::move(source));
    };
    if (!driver) goLive();

    WindowClock clock(ClockType::now());
    FrameStats frameStats;
    auto lastFrame = ClockType::now();
    bool running = true;
    // One turn of the loop: the window's events, a step (of `fixedStep` when
    // given, else of the real clock), the frame drawn. False once it closes;
    // `stepped` says whether the game moved (it stands still without focus).
    auto turn = [&](std::optional<float> fixedStep, bool& stepped) {
        stepped = false;
        const auto frameStart = ClockType::now();
        WindowToPixels map;
        window.WindowSize(map.windowWidth, map.windowHeight);
        window.DrawableSize(map.drawableWidth, map.drawableHeight);
        const Pillarbox::Frame frame = Pillarbox::FrameFor(map.drawableWidth, map.drawableHeight);
        map.frameX = frame.x;
        map.frameY = frame.y;
        SDL_Event e;
        // Without focus the loop sleeps in the event queue until something happens.
        bool haveEvent = clock.paused() ? SDL_WaitEventTimeout(&e, 250) : SDL_PollEvent(&e);
        while (haveEvent) {
            const WindowEventAction a = ClassifyWindowEvent(e);
            if (a.quit) running = false;
            if (a.toggleFullscreen) {
                if (!full.on()) windowed = CurrentPlacement(window.window(), full, windowed);
                full.Toggle();
            }
            if (a.focusLost) {
                clock.Pause();
                audio.SetPaused(true);
            }
            if (a.focusGained) {
                clock.Resume(ClockType::now());
                audio.SetPaused(false);
            }
            if (a.placementChanged && !full.on()) windowed = CurrentPlacement(window.window(), full, windowed);
            // Input that arrives while the game stands still would all land on its first frame back.
            if (a.forGame && !clock.paused() && input) FeedInput(e, map, *input);
            haveEvent = SDL_PollEvent(&e);
        }
        if (!running) return false;
        if (clock.paused()) return true;
        Screen::SetSize(frame.width, frame.height);

        const float realStep = clock.Tick(ClockType::now());
        engine.Step(fixedStep ? *fixedStep : realStep);
        stepped = true;
        if (auto* sound = engine.FindModule<AudioSystem>()) audio.mixer().Sync(*sound);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Pillarbox::FillSides(map.drawableWidth, map.drawableHeight, frame);
        renderer.Render(frame.width, frame.height, 0, frame.x, frame.y);
        double busyMs = 0;
        if (stats) {
            frameStats.Draw(renderer.context());
            // The frame's drawing is done before the clock is read; the swap
            // itself waits for the screen's refresh, which is not busy time.
            glFinish();
            busyMs = std::chrono::duration<double, std::milli>(ClockType::now() - frameStart).count();
        }
        window.Swap();
        if (stats) {
            const auto now = ClockType::now();
            frameStats.Add(busyMs, std::chrono::duration<double, std::milli>(now - lastFrame).count(),
                           renderer.trianglesDrawn());
            lastFrame = now;
        }
        WaitForFrameEnd(frameStart, FrameRateCap(window.window()));
        return true;
    };
    bool stepped = false;
    if (driver) {
        // The driver's frames are whole game steps at its own rate, paced to
        // the screen: a frame asked for while the window has no focus waits.
        driver([&] {
            while (turn(driver.step, stepped))
                if (stepped) return true;
            return false;
        });
        if (running) goLive();
    }
    while (running && turn(std::nullopt, stepped)) {
    }
    if (stats) std::printf("%s\n", frameStats.Summary().c_str());
    placement = CurrentPlacement(window.window(), full, windowed);
    return 0;
}
