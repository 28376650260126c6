#include "backend/desktop_app.h"

#include <SDL.h>

#include <chrono>
#include <memory>

#include "backend/audio_device.h"
#include "backend/frame_renderer.h"
#include "backend/gl_window.h"
#include "backend/sdl_input.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/input/live_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"

int DesktopApp::Run(Engine& engine, std::string& error) {
    // Touch screens send finger events; the mouse copies SDL would add are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    GlWindow window;
    if (!window.Open("TapePaint", kDefaultWidth, kDefaultHeight, true, error)) return 1;
    FrameRenderer renderer;
    if (!renderer.Init(error)) return 1;
    AudioDevice audio;
    std::string audioError;
    if (!audio.Open(audioError)) Log::Warning("The game runs without sound: " + audioError);

    auto source = std::make_unique<LiveInputSource>();
    LiveInputSource* input = source.get();
    engine.Module<InputSystem>().SetSource(std::move(source));

    using ClockType = std::chrono::steady_clock;
    auto last = ClockType::now();
    bool running = true;
    while (running) {
        WindowToPixels map;
        window.WindowSize(map.windowWidth, map.windowHeight);
        window.DrawableSize(map.drawableWidth, map.drawableHeight);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            else FeedInput(e, map, *input);
        }
        if (!running) break;
        Screen::SetSize(map.drawableWidth, map.drawableHeight);

        auto now = ClockType::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Step(dt);
        if (auto* sound = engine.FindModule<AudioSystem>()) audio.mixer().Sync(*sound);
        renderer.Render(map.drawableWidth, map.drawableHeight, 0);
        window.Swap();
    }
    return 0;
}
