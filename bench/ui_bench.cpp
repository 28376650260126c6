// The UI's share of a frame on two real screens: the map's HUD (the game
// scene with the map shown) and a level's tab bar (the first level started
// by the bot, its tool menu up). Each is measured on a quiet frame, where
// nothing on the screen changed, against a frame with a change (a rectangle
// under a layout resized, a label given a new string):
//   - the layout the frame runs (canvas fits, layout groups), and
//   - the CPU time of drawing the UI pass (needs a display: run it under
//     xvfb-run -a; skipped without one).
// Judged by the quiet frame's share of the changed one: work follows change.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/level_settings.h"
#include "game/level/prefs.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "game/map/game_scene.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

#ifdef TP_HAVE_BACKEND
#include <cstdlib>

#include "backend/offscreen_renderer.h"
#include "backend/ui_pass.h"
#include "platform/render/camera_rig_module.h"
#include "platform/render/target_indicator.h"
#include "platform/ui/button.h"
#endif

namespace {

constexpr float kDt = 1.f / 60.f;
using Clock = std::chrono::steady_clock;

enum class Screenful { MapHud, LevelTabs };
const char* Name(Screenful s) { return s == Screenful::MapHud ? "map HUD" : "level tab bar"; }

// The game at one of the two screens, or null (with the reason) if it did
// not get there.
std::unique_ptr<Engine> OpenAt(Screenful which, std::string& error) {
    SettingsStore::Instance().DeleteAll();
    Screen::SetSize(540, 960);
    auto engine = std::make_unique<Engine>();
    RegisterGameScenes(engine->scenes());
    if (which == Screenful::MapHud) {
        // The first level's tutorial over, so the game opens on the map
        // with its menu (coins, settings, store) over it.
        Prefs::SetLevelTutorial(0);
        engine->scenes().LoadScene(0);
        engine->RunFrames(180, kDt);
        return engine;
    }
    engine->scenes().LoadScene(0);
    for (int i = 0; i < 600 && !FindObjectOfType<LevelSettings>(); ++i) engine->Step(kDt);
    AutoplayBot bot(*engine, InputSystem::Current().Scripted(), kDt);
    if (!bot.WaitForStartButton(30.f) || !bot.Start()) {
        error = "the first level did not start";
        return nullptr;
    }
    bot.Wait(1.f);
    return engine;
}

// What a changed frame changes: a rectangle that a layout group arranges
// (its size toggled), and a label (a new string). Null members when the
// screen has none.
struct Change {
    RectTransform* arranged = nullptr;
    Vec2 size{0.f};
    Text* label = nullptr;
    std::string text;
    int count = 0;

    static Change On() {
        Change c;
        for (LayoutGroup* g : FindObjectsOfType<HorizontalLayoutGroup>())
            for (Transform* child : g->transform().children())
                if (child->sceneObject()->activeSelf() && !c.arranged)
                    c.arranged = child->sceneObject()->GetComponent<RectTransform>();
        if (!c.arranged)
            for (LayoutGroup* g : FindObjectsOfType<VerticalLayoutGroup>())
                for (Transform* child : g->transform().children())
                    if (child->sceneObject()->activeSelf() && !c.arranged)
                        c.arranged = child->sceneObject()->GetComponent<RectTransform>();
        if (c.arranged) c.size = c.arranged->sizeDelta();
        for (Text* t : FindObjectsOfType<Text>())
            if (!t->text().empty()) {
                c.label = t;
                c.text = t->text();
                break;
            }
        return c;
    }
    void Apply() {
        ++count;
        if (arranged) arranged->SetSizeDelta(count % 2 ? size + Vec2(2.f, 0.f) : size);
        if (label) label->SetText(count % 2 ? text + "!" : text);
    }
};

// The screen opened with its UI up; empty, and the bench skipped with the
// reason, when it could not be.
std::unique_ptr<Engine> OpenUiAt(Screenful which, benchmark::State& state) {
    std::string error;
    std::unique_ptr<Engine> engine = OpenAt(which, error);
    if (engine && !UiEventSystem::Find()) error = "the screen has no UI";
    if (!engine || !UiEventSystem::Find()) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return engine;
}

double Micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

// Each iteration: a change, the frame's layout (timed as "changed"), then
// the next frame's layout with nothing changed (timed as "quiet").
void BM_UiLayout(benchmark::State& state) {
    const auto which = static_cast<Screenful>(state.range(0));
    std::unique_ptr<Engine> engine = OpenUiAt(which, state);
    UiEventSystem* ui = engine ? UiEventSystem::Find() : nullptr;
    if (!ui) return;
    Change change = Change::On();
    // Every layout group of the screen, to lay them all out as a frame did
    // when it redid the whole layout whatever changed.
    std::vector<LayoutGroup*> groups;
    for (LayoutGroup* g : FindObjectsOfType<HorizontalLayoutGroup>()) groups.push_back(g);
    for (LayoutGroup* g : FindObjectsOfType<VerticalLayoutGroup>()) groups.push_back(g);
    ui->Refresh();
    double quiet = 0, changed = 0, everything = 0;
    for (auto _ : state) {
        change.Apply();
        const auto t0 = Clock::now();
        ui->Refresh();
        const auto t1 = Clock::now();
        ui->Refresh();
        const auto t2 = Clock::now();
        for (LayoutGroup* g : groups) g->Arrange();
        const auto t3 = Clock::now();
        changed += Micros(t0, t1);
        quiet += Micros(t1, t2);
        everything += Micros(t2, t3);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["quiet_us"] = quiet / n;
    state.counters["changed_us"] = changed / n;
    state.counters["quiet_share"] = changed > 0 ? quiet / changed : 0;
    state.counters["groups"] = static_cast<double>(groups.size());
    state.counters["all_groups_us"] = everything / n;
    std::printf("ui layout, %s (%s): quiet frame %.3f us, changed frame %.3f us; quiet is %.1f%% of changed\n",
                Name(which), change.arranged ? "a rectangle under a layout group resized" : "no layout group on it",
                quiet / n, changed / n, changed > 0 ? 100.0 * quiet / changed : 0.0);
    engine.reset();
    Screen::ResetSize();
}
BENCHMARK(BM_UiLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20000);

#ifdef TP_HAVE_BACKEND
// Glyph layouts the pass worked out so far.
double GlyphLayouts(const UiPass& pass) { return static_cast<double>(pass.textLayouts().layoutsRun()); }

// The drawing thread's CPU time.
double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// The CPU time of one UiPass::Draw (the batch filled and flushed to GL; the
// GPU's work is waited for outside the timing), after a change (a label's
// new string, a rectangle resized) and on the next, quiet frame. Timed on
// the drawing thread's own clock: Mesa's software rasterizer is the GPU
// here, and on one core with no thread of its own (taskset -c 1) it would
// rasterize on the drawing thread whenever a pass switches framebuffers.
// It is given one thread of its own, so its work stays out of the pass's
// time wherever the pass hands it over; the wall-clock times are printed
// beside.
void BM_UiDraw(benchmark::State& state) {
    const auto which = static_cast<Screenful>(state.range(0));
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display: run it under xvfb-run -a");
        return;
    }
    setenv("LP_NUM_THREADS", "1", 0);  // a value the user set is kept
    OffscreenRenderer renderer;
    std::string error;
    if (!renderer.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::unique_ptr<Engine> engine = OpenAt(which, error);
    if (!engine) {
        state.SkipWithError(error.c_str());
        return;
    }
    Change change = Change::On();
    // One whole frame first: the fonts and textures are loaded and uploaded.
    renderer.Render(540, 960);
    OffscreenRenderer::Finish();
    RenderContext& ctx = renderer.renderer().context();
    ctx.width = 540;
    ctx.height = 960;
    ctx.bandY = 0;
    UiPass pass;
    pass.Draw(ctx);
    OffscreenRenderer::Finish();
    double quiet = 0, changed = 0, quietWall = 0, changedWall = 0;
    [[maybe_unused]] double quietLayouts = 0, changedLayouts = 0;
    for (auto _ : state) {
        change.Apply();
        [[maybe_unused]] const double l0 = GlyphLayouts(pass);
        const auto t0 = Clock::now();
        const double c0 = ThreadMicros();
        pass.Draw(ctx);
        const double c1 = ThreadMicros();
        const auto t1 = Clock::now();
        OffscreenRenderer::Finish();
        [[maybe_unused]] const double l1 = GlyphLayouts(pass);
        const auto t2 = Clock::now();
        const double c2 = ThreadMicros();
        pass.Draw(ctx);
        const double c3 = ThreadMicros();
        const auto t3 = Clock::now();
        OffscreenRenderer::Finish();
        changed += c1 - c0;
        quiet += c3 - c2;
        changedWall += Micros(t0, t1);
        quietWall += Micros(t2, t3);
        changedLayouts += l1 - l0;
        quietLayouts += GlyphLayouts(pass) - l1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["quiet_us"] = quiet / n;
    state.counters["changed_us"] = changed / n;
    state.counters["quiet_share"] = changed > 0 ? quiet / changed : 0;
    state.counters["quiet_wall_us"] = quietWall / n;
    state.counters["changed_wall_us"] = changedWall / n;
    state.counters["graphics"] = static_cast<double>(FindObjectsOfType<Graphic>().size());
    state.counters["texts"] = static_cast<double>(FindObjectsOfType<Text>().size());
    state.counters["glyph_layouts_quiet"] = quietLayouts / n;
    state.counters["glyph_layouts_changed"] = changedLayouts / n;
    // TP_BENCH_SHOT=DIR keeps a picture of each screen timed.
    if (const char* dir = std::getenv("TP_BENCH_SHOT"))
        renderer.SavePng(std::string(dir) + "/ui_" + std::to_string(state.range(0)) + ".png");
    std::printf("ui draw CPU, %s: quiet frame %.1f us, a label changed %.1f us; quiet is %.1f%% of changed"
                " (wall clock %.1f and %.1f us)\n",
                Name(which), quiet / n, changed / n, changed > 0 ? 100.0 * quiet / changed : 0.0, quietWall / n,
                changedWall / n);
    engine.reset();
    Screen::ResetSize();
}
// What the UI pass tints and points with, each drawn frame: the buttons
// and target indicators read from their registries, against the search of
// the whole scene that found them before ("search_vs_registry").
void BM_UiTintSources(benchmark::State& state) {
    const auto which = static_cast<Screenful>(state.range(0));
    std::unique_ptr<Engine> engine = OpenUiAt(which, state);
    UiEventSystem* ui = engine ? UiEventSystem::Find() : nullptr;
    if (!ui) return;
    CameraRigModule& rig = engine->Module<CameraRigModule>();
    double search = 0, registry = 0;
    size_t found = 0, listed = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const auto buttons = FindObjectsOfType<Button>();
        const auto indicators = FindObjectsOfType<TargetIndicator>();
        const auto t1 = Clock::now();
        const size_t registered = ui->buttons().size() + rig.indicators().size();
        const auto t2 = Clock::now();
        found = buttons.size() + indicators.size();
        listed = registered;
        search += Micros(t0, t1);
        registry += Micros(t1, t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["search_us"] = search / n;
    state.counters["registry_us"] = registry / n;
    state.counters["search_vs_registry"] = registry > 0 ? search / registry : 0;
    state.counters["objects"] = static_cast<double>(engine->objects().size());
    if (found != listed) state.SkipWithError("the registries do not hold what the search finds");
    std::printf("ui tint sources, %s: search of %zu objects %.3f us, registries %.3f us (%zu buttons and indicators)\n",
                Name(which), engine->objects().size(), search / n, registry / n, listed);
    engine.reset();
    Screen::ResetSize();
}
BENCHMARK(BM_UiTintSources)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

BENCHMARK(BM_UiDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(400);
#endif

}  // namespace
