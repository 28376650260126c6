// The whole game as the autoplay plays it from a fresh data folder: every
// map's levels walked to, played, paid and shopped for. Judged by
// "times_real_time" (game seconds over wall seconds, 500 or more) and
// "wall_s" (under 10 on the development machine); "levels_won" must equal
// the content's zones.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/autoplay/game_autoplay.h"
#include "game/levels/autoplay_bot.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/util/random.h"

namespace {

constexpr float kDt = 1.f / 60.f;

void BM_WholeGameAutoplay(benchmark::State& state) {
    for (auto _ : state) {
        SettingsStore::Instance().DeleteAll();
        Screen::ResetSize();
        Random::Seed(0);
        const auto started = std::chrono::steady_clock::now();
        Engine engine;
        AutoplayBot bot(engine, InputSystem::Current().Scripted(), kDt);
        RegisterGameScenes(engine.scenes());
        if (!engine.scenes().LoadScene(0)) {
            state.SkipWithError("the first scene did not load");
            return;
        }
        GameAutoplay autoplay(bot);
        if (!autoplay.PlayAll()) {
            state.SkipWithError(autoplay.summary().stoppedBecause.c_str());
            return;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const GameAutoplay::Summary& s = autoplay.summary();
        state.counters["wall_s"] = wall;
        state.counters["game_s"] = engine.clock().time;
        state.counters["times_real_time"] = engine.clock().time / wall;
        state.counters["levels_won"] = s.levelsWon;
        state.counters["maps"] = s.mapsDone;
        state.counters["purchases"] = s.purchases;
        state.counters["upgrades"] = s.upgrades;
        state.counters["walked_s"] = s.walkedSeconds;
    }
}
BENCHMARK(BM_WholeGameAutoplay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
