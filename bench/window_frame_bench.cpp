// Frames of the game in a real window, as a player's window draws them: a
// 1080 x 1920 window (Xvfb's screen must be that large), each frame the
// engine's step, the whole frame drawn and the swap. Two plays: the map,
// the character walking about its houses; and the first level played
// through by the autoplay bot, from its start screen to the finish. Prints
// per play the frame rate of the median frame, the busy time's median and
// p99, the slowest frame after the first second, the triangles drawn and
// the process's peak memory. Meant for Mesa's software GL on three cores:
//   scripts/window_frames.sh (runs it under xvfb-run, pinned)
#include <benchmark/benchmark.h>

#ifdef TP_HAVE_BACKEND
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/frame_renderer.h"
#include "backend/gl_window.h"
#include "backend/offscreen_renderer.h"
#include "game/level/level_settings.h"
#include "game/level/prefs.h"
#include "game/levels/autoplay_bot.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_file.h"
#include "game/map/game_scene.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/render/png_writer.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kDt = 1.f / 60.f;
using Clock = std::chrono::steady_clock;

// What the renderer says it drew, where it tells (-1 where it does not).
template <class R>
int TrianglesOf(R& renderer) {
    if constexpr (requires { renderer.trianglesDrawn(); }) return renderer.trianglesDrawn();
    else return -1;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

struct Window {
    GlWindow window;
    std::unique_ptr<FrameRenderer> renderer;
    std::vector<double> busy;
    std::vector<double> triangles;
    double startCpuMs = 0;  // the process's CPU time at the end of the first second
    // The first second loads and uploads: what a player waits through once.
    static constexpr size_t kSettleFrames = 60;
    static double CpuMs() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    }

    bool Open(std::string& error) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            error = "needs a display: run it under xvfb-run (scripts/window_frames.sh)";
            return false;
        }
        if (!window.Open("TapePaint frames", kWidth, kHeight, true, error)) return false;
        renderer = std::make_unique<FrameRenderer>();
        if (!renderer->Init(error)) return false;
        int w = 0, h = 0;
        window.DrawableSize(w, h);
        if (w != kWidth || h != kHeight) {
            error = "the window is " + std::to_string(w) + " x " + std::to_string(h) +
                    ", not 1080 x 1920: give Xvfb a screen that large (-screen 0 1080x1920x24)";
            return false;
        }
        Screen::SetSize(kWidth, kHeight);
        return true;
    }
    // One frame as the window runs it: step, draw, swap.
    void Frame(Engine& engine) {
        const auto t0 = Clock::now();
        engine.Step(kDt);
        renderer->Render(kWidth, kHeight, 0);
        window.Swap();
        OffscreenRenderer::Finish();
        busy.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (busy.size() == kSettleFrames) startCpuMs = CpuMs();
        triangles.push_back(TrianglesOf(*renderer));
    }
    // TP_BENCH_SHOT=DIR keeps the last frame drawn, read from the window.
    void Shot(const char* play) {
        const char* dir = std::getenv("TP_BENCH_SHOT");
        if (!dir) return;
        renderer->Render(kWidth, kHeight, 0);
        Texture picture;
        FrameRenderer::ReadPixels(0, kWidth, kHeight, picture);
        WritePng(picture, std::string(dir) + "/window_" + play + ".png");
    }
    void Report(benchmark::State& state, const char* play) {
        const std::vector<double> settled(busy.begin() + std::min(busy.size(), kSettleFrames), busy.end());
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // The work of a frame after the first second on all threads (the
        // rasterizer's included), which the machine's other load does not
        // change as it does the time.
        const double cpuPerFrame =
            (CpuMs() - startCpuMs) / static_cast<double>(std::max<size_t>(busy.size(), kSettleFrames + 1) - kSettleFrames);
        const double median = Quantile(busy, 0.5), p99 = Quantile(busy, 0.99);
        const double worst = settled.empty() ? 0.0 : Quantile(settled, 1.0);
        const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["fps"] = median > 0 ? 1000.0 / median : 0;
        state.counters["busy_median_ms"] = median;
        state.counters["busy_p99_ms"] = p99;
        state.counters["max_after_1s_ms"] = worst;
        state.counters["triangles"] = Quantile(triangles, 0.5);
        state.counters["frames"] = static_cast<double>(busy.size());
        state.counters["peak_mb"] = peak;
        state.counters["cpu_ms_per_frame"] = cpuPerFrame;
        std::printf("window %s: %zu frames, %.1f fps (median frame), busy median %.2f ms, p99 %.2f ms, "
                    "max after 1 s %.2f ms, triangles %.0f, peak %.1f MB, CPU %.1f ms a frame\n",
                    play, busy.size(), median > 0 ? 1000.0 / median : 0.0, median, p99, worst,
                    Quantile(triangles, 0.5), peak, cpuPerFrame);
    }
};

std::unique_ptr<Engine> StartGame(bool tutorialOver) {
    SettingsStore::Instance().DeleteAll();
    if (tutorialOver) Prefs::SetLevelTutorial(0);
    auto engine = std::make_unique<Engine>();
    RegisterGameScenes(engine->scenes());
    engine->scenes().LoadScene(0);
    return engine;
}

// One play in the window: the game started (the first level's tutorial
// over or not), `play` driving the bot; false from it skips the bench with
// `failure`.
template <class Play>
void RunInWindow(benchmark::State& state, const char* name, bool tutorialOver, const char* failure, Play play) {
    Window w;
    std::string error;
    if (!w.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        auto engine = StartGame(tutorialOver);
        ScriptedInputSource& input = InputSystem::Current().Scripted();
        AutoplayBot bot({[&](const InputEvent& e) { input.Queue(e); }, [&] { w.Frame(*engine); return true; }}, kDt);
        if (!play(bot)) {
            state.SkipWithError(failure);
            return;
        }
        w.Shot(name);
        engine.reset();
    }
    w.Report(state, name);
    Screen::ResetSize();
}

// The map: the game opened on it, the character walking a loop past the
// houses (up, right, down, left), ten seconds of it.
void BM_WindowMap(benchmark::State& state) {
    RunInWindow(state, "map", true, "the character did not walk", [](AutoplayBot& bot) {
        bot.Wait(3.f);  // the loading screen, then the map
        for (Vec2 direction : {Vec2(0.f, -1.f), Vec2(1.f, 0.f), Vec2(0.f, 1.f), Vec2(-1.f, 0.f)})
            if (!bot.Walk(direction, 1.5f)) return false;
        bot.Wait(1.f);
        return true;
    });
}
BENCHMARK(BM_WindowMap)->Unit(benchmark::kMillisecond)->Iterations(1);

// A level: a fresh start plays the first level by itself; the bot plays its
// solution and finishes it, so taping, painting, the rip and the finish
// panel are all drawn.
void BM_WindowLevel(benchmark::State& state) {
    RunInWindow(state, "level", false, "the bot could not play the level through", [](AutoplayBot& bot) {
        const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
        return level && bot.WaitForStartButton(30.f) && bot.Start() && bot.PlaySolution(*level) && bot.FinishLevel();
    });
}
BENCHMARK(BM_WindowLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
#else
static void BM_WindowFramesUnavailable(benchmark::State& state) {
    state.SkipWithError("this build has no window backend");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_WindowFramesUnavailable);
#endif
