// The first level as the game runs it: the first scene with its loop and
// menus, and Level1 loaded by it. How long the game takes from nothing to
// its first frame with the level up, and what one frame of logic and
// physics costs while the player works the wall (no rendering: the
// headless host's frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <memory>

#include "game/level/level_settings.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/texture.h"
#include "platform/scene/find.h"
#include "platform/render/screen.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"

namespace {

constexpr float kDt = 1.f / 60.f;

Vec2 Px(Vec2 canvas) { return ScriptedInputSource::ReferenceToPixels(canvas); }

// The loop has loaded the map, where a fresh start creates the first level.
bool LevelIsUp(Engine&) { return FindObjectOfType<LevelSettings>() != nullptr; }

// The game started as the host starts it, stepped until the loop has the
// level on screen. The store and the screen are reset by the caller.
std::unique_ptr<Engine> StartGame() {
    auto engine = std::make_unique<Engine>();
    RegisterGameScenes(engine->scenes());
    engine->scenes().LoadScene(0);
    for (int i = 0; i < 600 && !LevelIsUp(*engine); ++i) engine->Step(kDt);
    return engine;
}

// A fresh device: nothing stored, the reference screen size.
void FreshDevice() {
    SettingsStore::Instance().DeleteAll();
    Screen::ResetSize();
}

// The game started on a fresh device; a level that never comes up skips
// the benchmark, saying why.
std::unique_ptr<Engine> StartGameOrSkip(benchmark::State& state) {
    FreshDevice();
    auto engine = StartGame();
    if (!LevelIsUp(*engine)) state.SkipWithError("the level never loaded");
    return engine;
}

int RedTexels() {
    auto* wall = FindObjectOfType<PaintableTexture>();
    if (!wall) return 0;
    const Texture* t = wall->texture();
    int red = 0;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            const Rgba8 c = t->GetPixel(x, y);
            if (c.r > 200 && c.g < 80 && c.b < 80) ++red;
        }
    return red;
}

// From an empty engine to the first frame with the level loaded behind the
// first scene's menus: scene builds, the asynchronous load and its frames.
void BM_StartToLevelFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshDevice();
        state.ResumeTiming();
        auto engine = StartGame();
        state.PauseTiming();
        if (!LevelIsUp(*engine)) state.SkipWithError("the level never loaded");
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// A frame while the brush paints the wall: both strips laid (their nodes'
// triggers in the physics world), the largest brush lowered and dragged in
// a circle over the scored block, every frame a stamp.
void BM_LevelFramePainting(benchmark::State& state) {
    auto engine = StartGameOrSkip(state);
    if (state.error_occurred()) return;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    AutoplayBot bot(*engine, input, kDt);
    // The solution's strips, as a careful player lays them.
    const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
    // Red and the largest brush, each from its tab as a player picks them.
    if (!level || !bot.WaitForStartButton(30.f) || !bot.Start() || !bot.LayTheStrips(*level) ||
        !bot.Pick("Red", "L")) {
        state.SkipWithError("the level did not get to its painting");
        return;
    }
    const Vec2 centre{300.f, 500.f};
    input.Queue(InputEvent::Down(Px(centre)));
    bot.Wait(1.5f);  // held still: the brush goes down
    int frame = 0;
    for (auto _ : state) {
        const float angle = 0.1f * static_cast<float>(++frame);
        input.Queue(InputEvent::Move(Px(centre + 120.f * Vec2(std::cos(angle), std::sin(angle)))));
        engine->Step(kDt);
    }
    input.Queue(InputEvent::Up(Px(centre)));
    // The frames measured must have painted: the ring the brush went round is red.
    const int red = RedTexels();
    state.counters["red_texels"] = red;
    if (red < 1000) state.SkipWithError("the brush did not paint");
}
BENCHMARK(BM_LevelFramePainting)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A frame of the level-start screen: the loop's menus over the level, nothing held.
void BM_LevelFrameIdle(benchmark::State& state) {
    auto engine = StartGameOrSkip(state);
    if (state.error_occurred()) return;
    for (auto _ : state) engine->Step(kDt);
}
BENCHMARK(BM_LevelFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
