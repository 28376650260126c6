// A long headless session: the game started once and the first level
// played through by the bot again and again, walking back into its zone on
// the map between plays once its block is over, as a player who keeps
// going. Memory must stay flat.
#include <optional>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "game/level/level_loader.h"
#include "game/levels/autoplay_bot.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_file.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// Resident memory now, from the kernel's own count.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(getpagesize()) / (1024.0 * 1024.0);
}

double PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Judged by "peak_mb" (<= 150) and "growth_mb" (flat: the resident memory
// after the last play against after the first).
void BM_LongHeadlessPlay(benchmark::State& state) {
    const int plays = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SettingsStore::Instance().DeleteAll();
        Screen::ResetSize();
        Engine engine;
        ScriptedInputSource& input = InputSystem::Current().Scripted();
        AutoplayBot bot(engine, input, kDt);
        RegisterGameScenes(engine.scenes());
        if (!engine.scenes().LoadScene(0)) {
            state.SkipWithError("the first scene did not load");
            return;
        }
        const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
        double afterFirst = 0, afterLast = 0;
        for (int play = 1; play <= plays; ++play) {
            // Won, back beside the zone; once its block is over, up and
            // right into it again and start it from its popup.
            if (!level || !bot.WaitForStartButton(30.f) || !bot.PlayCarefully(*level)) {
                state.SkipWithError(("play " + std::to_string(play) + " did not finish").c_str());
                return;
            }
            bot.Wait(LevelLoader::kBlockingTime + 1.f);
            if (!bot.Walk({1.f, -1.f}, 0.8f) || !bot.StartFromPopup(3.f)) {
                state.SkipWithError(("play " + std::to_string(play) + " did not finish").c_str());
                return;
            }
            (play == 1 ? afterFirst : afterLast) = ResidentMb();
        }
        state.counters["plays"] = plays;
        state.counters["resident_after_first_mb"] = afterFirst;
        state.counters["resident_after_last_mb"] = afterLast;
        state.counters["growth_mb"] = afterLast - afterFirst;
    }
    state.counters["peak_mb"] = PeakMb();
}
BENCHMARK(BM_LongHeadlessPlay)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
