// Drawn frames. A busy scene: 300 lit meshes with their blob shadows, a
// 512 x 512 paint texture that changes (and so is uploaded) every frame, and
// a full UI of panels, buttons, bars and text; and the first level itself,
// played to its painting by the bot, the brush going round the wall. Drawn
// offscreen at phone size (540 x 960), with the multisampling of the
// argument; needs a display, so run it under Xvfb (it skips without one):
//   xvfb-run -a build/bench/bench_render_bench
// (TP_BENCH_SHOT=frame.png also writes the last frame drawn.)
#include <optional>
#include <benchmark/benchmark.h>

#ifdef TP_HAVE_BACKEND
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/level/level_settings.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "game/tool_rigs/rig_layout.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"

#include "backend/offscreen_renderer.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paint_stamp.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

void BuildScene(PaintableTexture*& paint) {
    auto* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = {0.75f, 0.88f, 1.f, 1.f};
    cam->transform().SetPosition({0.f, 12.f, -22.f});
    cam->transform().LookAt({0.f, 0.f, 0.f});

    auto* ground = Primitives::CreatePrimitive(PrimitiveType::Plane, "Ground");
    ground->transform().SetLocalScale(Vec3(4.f, 1.f, 4.f));
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                    PrimitiveType::Capsule};
    Material* materials[8];
    for (int i = 0; i < 8; ++i) {
        materials[i] = AssetLibrary::Current().Create<Material>("Bench " + std::to_string(i));
        materials[i]->SetColor("_BaseColor", {0.5f + 0.06f * i, 0.9f - 0.07f * i, 0.6f + 0.04f * (i % 3), 1.f});
    }
    for (int i = 0; i < 300; ++i) {
        auto* o = Primitives::CreatePrimitive(shapes[i % 4], "Thing " + std::to_string(i));
        o->transform().SetPosition({(i % 20 - 9.5f) * 1.6f, 0.5f, (i / 20 - 7.f) * 1.6f});
        o->transform().SetLocalScale(Vec3(0.7f));
        o->GetComponent<MeshRenderer>()->SetSharedMaterial(materials[i % 8]);
    }
    auto* wall = Primitives::CreatePrimitive(PrimitiveType::Quad, "Wall");
    wall->transform().SetPosition({0.f, 4.f, 8.f});
    wall->transform().SetLocalScale(Vec3(10.f, 6.f, 1.f));
    paint = wall->AddComponent<PaintableTexture>();
    paint->SetSize(512, 512);

    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto image = [&](Vec2 pos, Vec2 size, Color c) {
        auto* o = SceneObject::Create("Panel", &canvas->transform());
        RectTransform* rt = RectTransform::Ensure(o);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        auto* img = o->AddComponent<Image>();
        img->SetColor(c);
        return img;
    };
    auto label = [&](Transform* parent, const std::string& text, int size) {
        auto* o = SceneObject::Create("Label", parent);
        RectTransform::Ensure(o)->SetSizeDelta({500.f, 120.f});
        auto* t = o->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(size);
    };
    image({0.f, 860.f}, {1080.f, 200.f}, {1.f, 1.f, 1.f, 0.85f});
    for (int i = 0; i < 12; ++i) {
        Image* b = image({-380.f + (i % 4) * 250.f, -500.f - (i / 4) * 170.f}, {220.f, 140.f}, {1.f, 0.6f, 0.3f, 1.f});
        b->sceneObject()->AddComponent<Button>()->SetTargetGraphic(b);
        label(&b->transform(), "Item " + std::to_string(i), 40);
    }
    for (int i = 0; i < 4; ++i) {
        Image* bar = image({0.f, 700.f - i * 60.f}, {800.f, 40.f}, {0.3f, 0.8f, 0.4f, 1.f});
        bar->SetType(ImageType::Filled);
        bar->SetFillMethod(FillMethod::Horizontal);
        bar->SetFillAmount(0.25f * (i + 1));
    }
    Image* title = image({0.f, 860.f}, {900.f, 150.f}, {0.f, 0.f, 0.f, 0.f});
    label(&title->transform(), "Level 12 - Paint the wall!", 64);
}

// Drawing needs a display; without one (or without GL) the benchmark is
// skipped with the reason.
bool OpenForDrawing(benchmark::State& state, OffscreenRenderer& renderer) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display: run it under xvfb-run -a");
        return false;
    }
    std::string error;
    if (renderer.Open(error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_RenderFrame(benchmark::State& state) {
    OffscreenRenderer renderer;
    if (!OpenForDrawing(state, renderer)) return;
    renderer.renderer().SetMultisampling(static_cast<int>(state.range(0)));
    Screen::SetSize(540, 960);
    {
        Engine engine;
        PaintableTexture* paint = nullptr;
        BuildScene(paint);
        engine.RunFrames(2);
        int frame = 0;
        for (auto _ : state) {
            // A stripe of new paint each frame: the texture is dirty every frame.
            Texture* t = paint->texture();
            int row = frame++ % t->height();
            for (int x = 0; x < t->width(); ++x) t->pixels()[static_cast<size_t>(row) * t->width() + x] = {40, 90, 230, 255};
            t->MarkDirty();
            engine.Step(1.f / 60.f);
            renderer.Render(540, 960);
            OffscreenRenderer::Finish();
        }
        // TP_BENCH_SHOT=file.png keeps a picture of what was timed.
        if (const char* shot = std::getenv("TP_BENCH_SHOT")) renderer.SavePng(shot);
        state.counters["meshes"] = renderer.renderer().meshesDrawn();
        state.counters["batches"] = renderer.renderer().drawCalls();
    }
    Screen::ResetSize();
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

using Clock = std::chrono::steady_clock;

// Judged by "frame_ms" (<= 16.7 under Mesa's software GL): a frame of the
// first level while the brush paints, split into the main thread's logic
// ("main_ms") and drawing until GL is done ("gl_ms").
void BM_DrawLevel(benchmark::State& state) {
    OffscreenRenderer renderer;
    if (!OpenForDrawing(state, renderer)) return;
    renderer.renderer().SetMultisampling(static_cast<int>(state.range(0)));
    SettingsStore::Instance().DeleteAll();
    Screen::SetSize(540, 960);
    {
        constexpr float kDt = 1.f / 60.f;
        auto engine = std::make_unique<Engine>();
        RegisterGameScenes(engine->scenes());
        engine->scenes().LoadScene(0);
        // The loop loads the map, where a fresh start creates the first level.
        for (int i = 0; i < 600 && !FindObjectOfType<LevelSettings>(); ++i) engine->Step(kDt);
        ScriptedInputSource& input = InputSystem::Current().Scripted();
        AutoplayBot bot(*engine, input, kDt);
        const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFileOf(kLevel1SceneName));
        if (!level || !bot.WaitForStartButton(30.f) || !bot.Start() || !bot.LayTheStrips(*level)) {
            state.SkipWithError("the level did not get to its painting");
            return;
        }
        namespace W = RigLayout;
        auto px = [](Vec2 canvas) { return ScriptedInputSource::ReferenceToPixels(canvas); };
        for (Vec2 item : {W::kMenuColors[0], W::kMenuSizes[2]}) {
            input.QueueTap(px(W::ScriptPoint(item)));
            bot.Wait(0.2f);
        }
        const Vec2 centre{300.f, 500.f};
        input.Queue(InputEvent::Down(px(centre)));
        bot.Wait(1.5f);
        double mainMs = 0, glMs = 0;
        int frame = 0;
        for (auto _ : state) {
            const float angle = 0.1f * static_cast<float>(++frame);
            input.Queue(InputEvent::Move(px(centre + 120.f * Vec2(std::cos(angle), std::sin(angle)))));
            const auto t0 = Clock::now();
            engine->Step(kDt);
            const auto t1 = Clock::now();
            renderer.Render(540, 960);
            OffscreenRenderer::Finish();
            const auto t2 = Clock::now();
            mainMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
            glMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        }
        input.Queue(InputEvent::Up(px(centre)));
        if (const char* shot = std::getenv("TP_BENCH_SHOT")) renderer.SavePng(shot);
        const double frames = static_cast<double>(state.iterations());
        state.counters["main_ms"] = mainMs / frames;
        state.counters["gl_ms"] = glMs / frames;
        state.counters["frame_ms"] = (mainMs + glMs) / frames;
        state.counters["samples"] = renderer.renderer().samples();
        // The last frame's draws: lit and unlit meshes, and batches of quads.
        state.counters["meshes"] = renderer.renderer().meshesDrawn();
        state.counters["batches"] = renderer.renderer().drawCalls();
        state.counters["uploaded_texels_per_frame"] =
            static_cast<double>(renderer.renderer().context().textures.uploadedTexels()) / frames;
        engine.reset();
    }
    Screen::ResetSize();
}
BENCHMARK(BM_DrawLevel)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
#else
// A build without the window backend has nothing to draw with.
static void BM_RenderFrameUnavailable(benchmark::State& state) {
    state.SkipWithError("this build has no window backend");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_RenderFrameUnavailable);
#endif
