#include <gtest/gtest.h>

#include <SDL.h>

#include "backend/window_events.h"

// The window's own events: F11 toggles full screen once a press, focus
// going and coming back stops and restarts the game, and everything else is
// the game's input.
TEST(WindowEvents, EachEventDoesItsOneThing) {
    auto key = [](Uint32 type, SDL_Keycode sym, Uint8 repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;

    EXPECT_TRUE(ClassifyWindowEvent(quit).quit);
    EXPECT_TRUE(ClassifyWindowEvent(key(SDL_KEYDOWN, SDLK_F11, 0)).toggleFullscreen);
    EXPECT_FALSE(ClassifyWindowEvent(key(SDL_KEYDOWN, SDLK_F11, 1)).toggleFullscreen) << "a held key repeats";
    EXPECT_FALSE(ClassifyWindowEvent(key(SDL_KEYDOWN, SDLK_F11, 0)).forGame);
    EXPECT_FALSE(ClassifyWindowEvent(key(SDL_KEYUP, SDLK_F11, 0)).forGame);
    EXPECT_TRUE(ClassifyWindowEvent(window(SDL_WINDOWEVENT_FOCUS_LOST)).focusLost);
    EXPECT_TRUE(ClassifyWindowEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED)).focusGained);
    EXPECT_TRUE(ClassifyWindowEvent(window(SDL_WINDOWEVENT_MOVED)).placementChanged);
    EXPECT_TRUE(ClassifyWindowEvent(window(SDL_WINDOWEVENT_SIZE_CHANGED)).placementChanged);
    EXPECT_FALSE(ClassifyWindowEvent(window(SDL_WINDOWEVENT_EXPOSED)).forGame);
    const WindowEventAction w = ClassifyWindowEvent(key(SDL_KEYDOWN, SDLK_w, 0));
    EXPECT_TRUE(w.forGame);
    EXPECT_FALSE(w.quit || w.toggleFullscreen || w.focusLost || w.focusGained || w.placementChanged);
    EXPECT_TRUE(ClassifyWindowEvent(click).forGame);
}

// Away from the window, no game time passes: the minutes away are not
// handed to the game as one huge frame when the player comes back.
TEST(WindowClock, NoTimePassesWhilePaused) {
    using namespace std::chrono_literals;
    const auto t0 = WindowClock::Clock::time_point{} + 100s;
    WindowClock clock(t0);
    EXPECT_FLOAT_EQ(clock.Tick(t0 + 16ms), 0.016f);
    clock.Pause();
    EXPECT_TRUE(clock.paused());
    EXPECT_EQ(clock.Tick(t0 + 5s), 0.f);
    clock.Resume(t0 + 300s);
    EXPECT_FALSE(clock.paused());
    EXPECT_NEAR(clock.Tick(t0 + 300s + 16ms), 0.016f, 1e-5f);
}
