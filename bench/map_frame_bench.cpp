// Frames on the map: the game scene (the first map, five zones holding
// their levels' templates, the character, the popup and cover), the first
// level's tutorial over so the map shows, with the character walking under
// a drag into the first zone and waiting on its ring until the popup opens,
// each frame of logic and physics timed (no rendering). Judged against 5 %
// of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "game/level/level_loader.h"
#include "game/level/prefs.h"
#include "game/map/game_scene.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr double kBudgetMs = 1000.0 / 60.0 * 0.05;
using Clock = std::chrono::steady_clock;

void BM_MapFrame(benchmark::State& state) {
    std::vector<double> frames;
    int entered = 0;
    LevelLoader::OnEnteredZone.Add([&entered](const LevelLoader::DTO&) { ++entered; });
    for (auto _ : state) {
        state.PauseTiming();
        SettingsStore::Instance().DeleteAll();
        Prefs::SetLevelTutorial(0);
        Screen::ResetSize();
        auto engine = std::make_unique<Engine>();
        RegisterGameScenes(engine->scenes());
        engine->scenes().LoadScene(kGameSceneName);
        engine->RunFrames(30, kDt);
        // A drag up and to the left, let go in the first zone: the character
        // walks in and stands on its ring until the popup opens.
        const Vec2 centre(Screen::width() / 2.f, Screen::height() / 2.f);
        auto& script = InputSystem::Current().Scripted();
        script.QueueDown(centre);
        script.QueueMovePath(centre, centre + Vec2(-87.f, 134.f), 6, 1);
        script.QueueUp(76);
        state.ResumeTiming();
        for (int i = 0; i < 240; ++i) {
            const auto start = Clock::now();
            engine->Step(kDt);
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double f : frames) sum += f;
    const double mean = sum / frames.size();
    const double p99 = frames[static_cast<size_t>(frames.size() * 0.99)];
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = frames.back();
    state.counters["zones_entered"] = entered;
    if (entered != static_cast<int>(state.iterations())) state.SkipWithError("the walk never reached the first zone");
    std::printf("map frame: mean %.4f ms, p99 %.4f ms, max %.4f ms; p99 is %.1f%% of the %.3f ms budget\n", mean, p99,
                frames.back(), 100.0 * p99 / kBudgetMs, kBudgetMs);
}
BENCHMARK(BM_MapFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
