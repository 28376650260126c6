// The busiest frames of a real level: the game started as the host starts
// it, the first level played through the pointer by the autoplay bot's
// solution, every frame of logic and physics timed (no rendering: the
// headless host's frame). Extra strips are laid through the pointer as the
// solution's are, side by side up the wall, so the rip pulls many strips off
// in one frame; a stencil is pressed after the paint.
#include <optional>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/level/level_settings.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "game/level/operation.h"
#include "game/level/operation_manager.h"
#include "game/painting/brush_controller.h"
#include "game/stencil/stencil.h"
#include "game/taping/tape.h"
#include "platform/paint/paintable_texture.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"

namespace {

constexpr float kDt = 1.f / 60.f;
using Clock = std::chrono::steady_clock;

// The loop has loaded the map, where a fresh start creates the first level.
bool LevelIsUp(Engine&) { return FindObjectOfType<LevelSettings>() != nullptr; }

std::unique_ptr<Engine> StartGame() {
    SettingsStore::Instance().DeleteAll();
    Screen::ResetSize();
    auto engine = std::make_unique<Engine>();
    RegisterGameScenes(engine->scenes());
    engine->scenes().LoadScene(0);
    for (int i = 0; i < 600 && !LevelIsUp(*engine); ++i) engine->Step(kDt);
    return engine;
}

// The strips on the wall once they are all laid (found once, not per frame).
std::vector<Ref<Tape>> g_strips;
int StripCount() {
    int n = 0;
    for (const auto& t : g_strips) n += t ? 1 : 0;
    return n;
}

// Lays strips across the wall through the pointer until there are `strips`:
// rows a strip's width and a little apart, clear of the guide lines, as a
// player masks a wall in many bands; `perRow` strips share a row, end to
// end with a gap. None lies on another. The wall has room for 28 rows.
bool LayExtraStrips(AutoplayBot& bot, const LevelFile::Level& level, int strips, int perRow) {
    constexpr float kRow = 0.22f, kLeft = -2.2f, kRight = 2.2f, kGap = 0.2f;
    const float length = (kRight - kLeft - kGap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow);
    int laid = static_cast<int>(FindObjectsOfType<Tape>().size());
    for (float y = -2.8f; laid < strips && y < 4.25f; y += kRow) {
        bool onALine = false;
        for (const auto& line : level.lines) onALine |= std::abs(LevelFile::ToVec2(line.from).y - y) < 0.2f;
        if (onALine) continue;
        for (int k = 0; k < perRow && laid < strips; ++k, ++laid) {
            const float from = kLeft + static_cast<float>(k) * (length + kGap);
            if (!bot.TapeLine({from, y}, {from + length, y})) return false;
        }
    }
    return laid >= strips;
}

struct Frame {
    double ms;
    std::string what;
};

// One play of the level with `strips` strips on the wall at the rip, each
// frame timed and named by what it did.
struct Play {
    bool ok = false;
    std::vector<Frame> frames;
    double wallSeconds = 0;
    int gameFrames = 0;
    double ripFrameMs = 0;   // the frame the strips came off
    double doneFrameMs = 0;  // the busiest frame from the Done press to the scoring

    // `texels`: the wall's paint texture is made that many texels a side
    // before the play (0 keeps the level's own).
    explicit Play(int strips, int perRow = 1, int texels = 0) {
        const auto start = Clock::now();
        auto engine = StartGame();
        if (!LevelIsUp(*engine)) return;
        if (texels > 0)
            if (auto* wall = FindObjectOfType<LevelSettings>()->sceneObject()->GetComponentInChildren<PaintableTexture>())
                wall->SetSize(texels, texels);
        bool finishing = false, scored = false;
        ScriptedInputSource& input = InputSystem::Current().Scripted();
        bool painted = false, wasFilling = false, pasted = false, placing = false;
        int contactFrames = 0;
        Ref<BrushController> brush;
        Ref<OperationManager> operations;
        Ref<Stencil> stencil;
        struct Unhook {
            ~Unhook() {
                BrushController::OnStartedPainting.Clear();
                Tape::OnPasted.Clear();
                g_strips.clear();
            }
        } unhook;
        std::string phase = "level start";
        AutoplayBot::Hooks hooks{[&](const InputEvent& e) { input.Queue(e); },
                                 [&] {
                                     const int before = StripCount();
                                     const auto t0 = Clock::now();
                                     engine->Step(kDt);
                                     const double ms =
                                         std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                                     std::string what = phase;
                                     if (what.empty()) {
                                         if (!operations) operations.Reset(FindObjectOfType<OperationManager>());
                                         Operation* op = operations ? operations->CurrentOperation() : nullptr;
                                         what = op ? op->sceneObject()->name() : "level ended";
                                     }
                                     if (!brush) brush.Reset(FindObjectOfType<BrushController>());
                                     const bool filling = brush && brush->IsFiil();
                                     if (filling) what = wasFilling ? "fill" : "fill starts";
                                     wasFilling = filling;
                                     if (pasted) what = "strip pasted";
                                     pasted = false;
                                     if (!stencil) stencil.Reset(FindObjectOfType<Stencil>());
                                     const bool nowPlacing = stencil && stencil->CurrentStencil();
                                     if (placing && !nowPlacing && phase == "stencil") what = "stencil pressed";
                                     placing = nowPlacing;
                                     const int after = StripCount();
                                     if (after < before) {
                                         what = std::to_string(before - after) + " strips ripped";
                                         ripFrameMs = std::max(ripFrameMs, ms);
                                     }
                                     // From the press on, until the frame that leaves the wall's step
                                     // (the one the level is scored in) is counted too.
                                     if (finishing && !scored) {
                                         doneFrameMs = std::max(doneFrameMs, ms);
                                         scored = what != "Paint Wall";
                                     }
                                     frames.push_back({ms, what});
                                     // The brush's first half second on the wall counts as its first contact.
                                     if (phase == "first contact" && ++contactFrames >= 30) phase = "painting";
                                     return true;
                                 }};
        AutoplayBot bot(hooks, kDt);
        BrushController::OnStartedPainting.Add([&] {
            if (!painted) phase = "first contact";
            painted = true;
        });
        Tape::OnPasted.Add([&](const Tape::DTO&) { pasted = true; });
        phase = "level start";
        if (!bot.WaitForStartButton(30.f) || !bot.Start()) return;
        phase = "taping";
        const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
        if (!level || !bot.LayTheStrips(*level) || !LayExtraStrips(bot, *level, strips, perRow)) return;
        g_strips.clear();
        for (Tape* t : FindObjectsOfType<Tape>()) g_strips.emplace_back(t);
        phase = "painting";
        if (!bot.PaintTheRest(*level)) return;
        phase = "stencil";
        if (!bot.PressStencil("Star", {0.f, 1.2f})) return;
        // From the done button on, frames are named by the level's step.
        phase = "";
        finishing = true;
        if (!bot.FinishLevel()) return;
        g_strips.clear();
        gameFrames = engine->clock().frameCount;
        engine.reset();
        wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        ok = true;
    }
};

// Judged by "max_ms" (<= 0.83): the busiest frame of logic and physics in
// the level played through with 30 strips laid and ripped; "worst" names it.
// The play is the same frame for frame each time (a fixed step, the same
// moves), so each frame's time is its best over the plays: a frame the
// machine took away from us does not count as the game's.
void BM_BusiestFrame(benchmark::State& state) {
    std::vector<Frame> best;
    for (auto _ : state) {
        Play play(30);
        if (!play.ok) {
            state.SkipWithError("the bot could not play the level through");
            return;
        }
        if (best.empty()) {
            best = play.frames;
            continue;
        }
        if (play.frames.size() != best.size()) {
            state.SkipWithError("two plays of the level differed");
            return;
        }
        for (size_t i = 0; i < best.size(); ++i) best[i].ms = std::min(best[i].ms, play.frames[i].ms);
    }
    std::vector<double> all;
    std::map<std::string, double> worstBy;
    Frame worst{0, ""};
    for (const Frame& f : best) {
        all.push_back(f.ms);
        worstBy[f.what] = std::max(worstBy[f.what], f.ms);
        if (f.ms > worst.ms) worst = f;
    }
    std::sort(all.begin(), all.end());
    double sum = 0;
    for (double v : all) sum += v;
    state.counters["frames"] = static_cast<double>(all.size());
    state.counters["mean_ms"] = sum / static_cast<double>(all.size());
    state.counters["p99_ms"] = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    state.counters["max_ms"] = worst.ms;
    state.SetLabel("worst: " + worst.what);
    for (const auto& [what, ms] : worstBy) std::printf("  worst %-22s %.3f ms\n", what.c_str(), ms);
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Judged by "per_strip_40_vs_20" (<= 2): the frame that destroys 40 strips
// against the one that destroys 20, per strip, in one run (best of three
// each). The strips are half a row long, two to a row, so 40 fit the wall.
void BM_RipFrame40Vs20(benchmark::State& state) {
    double best20 = 1e9, best40 = 1e9;
    for (auto _ : state) {
        for (int strips : {20, 40}) {
            Play play(strips, 2);
            if (!play.ok || play.ripFrameMs <= 0) {
                state.SkipWithError("the strips were not ripped");
                return;
            }
            double& best = strips == 20 ? best20 : best40;
            best = std::min(best, play.ripFrameMs);
        }
    }
    state.counters["rip20_ms"] = best20;
    state.counters["rip40_ms"] = best40;
    state.counters["per_strip_40_vs_20"] = (best40 / 40.0) / (best20 / 20.0);
}
BENCHMARK(BM_RipFrame40Vs20)->Unit(benchmark::kMillisecond)->Iterations(3);

// Judged by "max_ms" (<= 0.83) as above, on a wall whose paint texture is
// 2048 x 2048 texels: nothing of a frame, the scoring's included, grows with
// the wall's texture.
void BM_BusiestFrame2048(benchmark::State& state) {
    double worst = 0, done = 0;
    std::string what;
    std::vector<Frame> best;
    for (auto _ : state) {
        Play play(30, 1, 2048);
        if (!play.ok || (!best.empty() && play.frames.size() != best.size())) {
            state.SkipWithError("the bot could not play the level through alike each time");
            return;
        }
        if (best.empty()) best = play.frames;
        for (size_t i = 0; i < best.size(); ++i) best[i].ms = std::min(best[i].ms, play.frames[i].ms);
        done = done == 0 ? play.doneFrameMs : std::min(done, play.doneFrameMs);
    }
    std::map<std::string, double> worstBy;
    for (const Frame& f : best) {
        worstBy[f.what] = std::max(worstBy[f.what], f.ms);
        if (f.ms > worst) worst = f.ms, what = f.what;
    }
    for (const auto& [name, ms] : worstBy) std::printf("  worst %-22s %.3f ms\n", name.c_str(), ms);
    state.counters["max_ms"] = worst;
    state.counters["done_ms"] = done;
    state.SetLabel("worst: " + what);
}
BENCHMARK(BM_BusiestFrame2048)->Unit(benchmark::kMillisecond)->Iterations(3);

// Judged by "rip80_ms" (<= 0.25): the frame that pulls 80 strips off at
// once (three to a row), best of three plays.
void BM_RipFrame80(benchmark::State& state) {
    double best = 1e9;
    for (auto _ : state) {
        Play play(80, 3);
        if (!play.ok || play.ripFrameMs <= 0) {
            state.SkipWithError("the strips were not ripped");
            return;
        }
        best = std::min(best, play.ripFrameMs);
    }
    state.counters["rip80_ms"] = best;
    state.counters["per_strip_us"] = best * 1000.0 / 80.0;
}
BENCHMARK(BM_RipFrame80)->Unit(benchmark::kMillisecond)->Iterations(3);

// Judged by "done_80_vs_10" (<= 1.5): the frame Done is pressed in (the
// wall's collider made exact, its triggers paired, the level scored) with 80
// strips on the wall against 10 (three to a row both times), best of three
// plays each.
void BM_DoneFrame80Vs10(benchmark::State& state) {
    double best10 = 1e9, best80 = 1e9;
    for (auto _ : state) {
        for (int strips : {10, 80}) {
            Play play(strips, 3);
            if (!play.ok || play.doneFrameMs <= 0) {
                state.SkipWithError("the level was not scored");
                return;
            }
            double& best = strips == 10 ? best10 : best80;
            best = std::min(best, play.doneFrameMs);
        }
    }
    state.counters["done10_ms"] = best10;
    state.counters["done80_ms"] = best80;
    state.counters["done_80_vs_10"] = best80 / best10;
}
BENCHMARK(BM_DoneFrame80Vs10)->Unit(benchmark::kMillisecond)->Iterations(3);

// Judged by "game_vs_wall" (>= 200): the whole level played headless, from
// an empty engine to the end of the finish step, game seconds per wall second.
void BM_DemoGameVsWall(benchmark::State& state) {
    double game = 0, wall = 0;
    for (auto _ : state) {
        Play play(2);
        if (!play.ok) {
            state.SkipWithError("the bot could not play the level through");
            return;
        }
        game += play.gameFrames * kDt;
        wall += play.wallSeconds;
    }
    state.counters["game_vs_wall"] = game / wall;
}
BENCHMARK(BM_DemoGameVsWall)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
