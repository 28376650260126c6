#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "backend/frame_renderer.h"
#include "backend/offscreen_renderer.h"
#include "backend/render/display_for_tests.h"
#include "backend/render/ui_image_for_tests.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"

namespace {

constexpr int kWidth = 360, kHeight = 640;

// A whole frame lays the UI's kept layer over the world; a picture drawn in
// bands draws the UI's quads straight into each band. Both must show the
// same UI, to within the layer's rounding of translucent pixels.
class UiLayerPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why = EnsureDisplay();
        if (!why.empty()) GTEST_SKIP() << "Skipped: the renderer needs a display: " << why;
        std::string error;
        ASSERT_TRUE(renderer.Open(error)) << error;
        Screen::SetSize(kWidth, kHeight);
        engine = std::make_unique<Engine>();
        auto* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->backgroundColor = Color{0.3f, 0.6f, 0.9f, 1.f};
        cam->transform().SetPosition({0.f, 0.f, -10.f});
        // Translucent panels over each other at the top, a shadowed label and
        // a half-seen bar at the bottom: two strips of the layer.
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        panel = Panel(&canvas->transform(), {0.f, 800.f}, {700.f, 200.f}, {1.f, 0.5f, 0.1f, 0.6f});
        Panel(&panel->transform(), {120.f, 0.f}, {300.f, 120.f}, {0.1f, 0.2f, 0.9f, 0.45f});
        auto* labelObject = SceneObject::Create("Label", &canvas->transform());
        RectTransform* rt = RectTransform::Ensure(labelObject);
        rt->SetSizeDelta({800.f, 120.f});
        rt->SetAnchoredPosition({0.f, -700.f});
        auto* label = labelObject->AddComponent<Text>();
        label->SetText("Drag anywhere to walk");
        label->SetFontSize(60);
        label->SetColor({1.f, 1.f, 1.f, 0.8f});
        labelObject->AddComponent<Shadow>();
        Panel(&canvas->transform(), {0.f, -850.f}, {900.f, 90.f}, {0.2f, 0.9f, 0.3f, 0.3f});
    }

    void TearDown() override {
        engine.reset();
        Screen::ResetSize();
    }

    static Image* Panel(Transform* parent, Vec2 position, Vec2 size, Color color) {
        return UiImageForTests(parent, "Panel", position, size, color);
    }

    // A whole frame, as a window draws it.
    std::unique_ptr<Texture> Whole() {
        engine->RunFrames(1, 1.f / 60.f);
        renderer.Render(kWidth, kHeight);
        auto shot = std::make_unique<Texture>();
        FrameRenderer::ReadPixels(renderer.renderer().framebuffer(), kWidth, kHeight, *shot);
        return shot;
    }
    // The same frame drawn in bands, as a screenshot is.
    std::unique_ptr<Texture> Banded() {
        auto shot = std::make_unique<Texture>();
        renderer.Capture(*shot);
        return shot;
    }

    // The largest channel difference, and how many pixels differ at all.
    static std::pair<int, int> Difference(const std::unique_ptr<Texture>& a, const std::unique_ptr<Texture>& b) {
        int most = 0, pixels = 0;
        for (size_t i = 0; i < a->pixels().size(); ++i) {
            const Rgba8 p = a->pixels()[i], q = b->pixels()[i];
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            most = std::max(most, d);
            pixels += d > 0;
        }
        return {most, pixels};
    }

    OffscreenRenderer renderer;
    std::unique_ptr<Engine> engine;
    Image* panel = nullptr;
};

TEST_F(UiLayerPicture, AWholeFrameFromTheLayerMatchesTheBandsAndFollowsAChange) {
    // The first whole frame draws straight (nothing says yet whether the
    // frames come in bands), the next ones are laid over from the layer.
    const auto straight = Whole();
    const auto kept = Whole();
    const auto layered = Whole();
    const auto banded = Banded();
    ASSERT_EQ(layered->width(), banded->width());
    EXPECT_EQ(Difference(straight, banded).first, 0) << "the quads drawn straight are the bands' quads";
    EXPECT_EQ(Difference(kept, layered).first, 0) << "a quiet frame shows the layer as it was drawn";
    const auto [most, pixels] = Difference(layered, banded);
    EXPECT_LE(most, 1) << "the layer rounds translucent pixels by at most one level";
    EXPECT_LT(pixels, kWidth * kHeight / 4) << "only translucent UI pixels may round";

    // A change shows on its own frame and on the quiet frames after it.
    const Vec2 inside{kWidth * 0.5f - 60.f, kHeight * 0.5f + 800.f * kHeight / 1920.f};
    const Rgba8 before = layered->GetPixel(static_cast<int>(inside.x), static_cast<int>(inside.y));
    panel->SetColor({0.1f, 0.9f, 0.2f, 0.6f});
    const auto changed = Whole();
    const auto quiet = Whole();
    const Rgba8 now = quiet->GetPixel(static_cast<int>(inside.x), static_cast<int>(inside.y));
    EXPECT_GT(now.g, before.g + 60) << "the quiet frame after a change shows the change";
    EXPECT_LE(Difference(changed, quiet).first, 1);
    EXPECT_LE(Difference(quiet, Banded()).first, 1);

    // A UI changing frame after frame is drawn straight, each frame its own
    // change; once it holds still it is laid over from the layer again.
    Whole();  // whole frames again after the bands
    panel->SetColor({0.9f, 0.1f, 0.8f, 0.6f});
    Whole();
    panel->SetColor({0.9f, 0.9f, 0.1f, 0.6f});
    const auto moving = Whole();
    const auto still = Whole();
    EXPECT_LE(Difference(still, moving).first, 1);
    EXPECT_GT(Difference(still, moving).second, 0) << "the UI holding still is laid over from the layer";
    EXPECT_EQ(Difference(moving, Banded()).first, 0) << "a moving UI is drawn straight";
}

}  // namespace
