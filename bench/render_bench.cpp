// One drawn frame of a busy scene: 300 lit meshes with their blob shadows, a
// 512 x 512 paint texture that changes (and so is uploaded) every frame, and
// a full UI of panels, buttons, bars and text. Drawn offscreen at phone size
// (540 x 960, 4x multisampling); needs a display, so run it under Xvfb:
//   xvfb-run -a build/bench/bench_render_bench
// (TP_BENCH_SHOT=frame.png also writes the last frame drawn.)
#include <benchmark/benchmark.h>

#ifdef TP_HAVE_BACKEND
#include <cstdlib>
#include <string>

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

void BM_RenderFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display: run it under xvfb-run -a");
        return;
    }
    OffscreenRenderer renderer;
    std::string error;
    if (!renderer.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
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
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
