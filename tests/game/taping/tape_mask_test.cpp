#include "game/taping/tape_curler.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/mask_camera.h"
#include "platform/paint/mask_layer.h"
#include "taping_scene.h"

namespace {

class TapeMask : public TapingScene {
protected:
    // Red stamps over the band y in -0.3 .. 0.3 at x = -0.5, painted toward the wall.
    void PaintOverTheStrip() {
        for (float y : {-0.2f, 0.f, 0.2f}) painter->PaintAlong({-0.5f, y, -0.05f}, {0.f, 0.f, 1.f});
    }

    void SetUp() override {
        TapingScene::SetUp();
        painter = SceneObject::Create("Painter")->AddComponent<DecalPainter>();
        painter->SetColor(Color::Red());
        painter->SetRadius(0.3f);
    }
    DecalPainter* painter = nullptr;
};

TEST_F(TapeMask, StripKeepsPaintOffTheWallAndTheStripeStaysCleanAfterTheRip) {
    // A strip from x = -1 to 0 along y = 0, 0.2 wide.
    Tape* tape = LayStrip({12.f, 0.f}, 10);
    ASSERT_NE(tape, nullptr);
    Ref<Tape> tapeRef(tape);

    // Masks only work while the mask camera is on.
    auto* maskCamera = SceneObject::Create("MaskCamera")->AddComponent<MaskCamera>();
    PaintOverTheStrip();
    EXPECT_EQ(TexelAt(-0.5f, 0.f), kWhite);
    EXPECT_EQ(TexelAt(-0.5f, 0.05f), kWhite);
    EXPECT_EQ(TexelAt(-0.5f, 0.2f), kRed);
    EXPECT_EQ(TexelAt(-0.5f, -0.2f), kRed);

    auto* curlerObject = SceneObject::Create("Curler");
    curlerObject->AddComponent<AudioSource>()->SetPlayOnAwake(false);
    auto* curler = curlerObject->AddComponent<TapeCurler>();
    int finished = 0;
    curler->OnFinishedCurling.Add([&] { ++finished; });
    curler->Run();
    Press();
    for (int i = 0; i < 200 && finished == 0; ++i) Drag({0.f, -6.f}, 1);
    ASSERT_EQ(finished, 1);
    EXPECT_FALSE(tapeRef);
    EXPECT_EQ(TexelAt(-0.5f, 0.f), kWhite);
    EXPECT_EQ(TexelAt(-0.5f, 0.2f), kRed);

    // With the strip gone the stripe takes paint again.
    PaintOverTheStrip();
    EXPECT_EQ(TexelAt(-0.5f, 0.f), kRed);
    (void)maskCamera;
}

// The frame that pastes a strip draws its mask into the wall's layer, so
// the brush's first touch finds it drawn and draws nothing more.
TEST_F(TapeMask, APastedStripIsDrawnIntoTheWallsMaskLayerAtOnce) {
    SceneObject::Create("MaskCamera")->AddComponent<MaskCamera>();
    const MaskLayer* layer = paintable->MaskLayerFor({0.f, 0.f, 1.f});
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->ShadowedCount(), 0u);
    ASSERT_NE(LayStrip({12.f, 0.f}, 10), nullptr);
    const uint64_t drawn = layer->draws();
    EXPECT_EQ(drawn, 1u);
    EXPECT_GT(layer->ShadowedCount(), 0u);
    PaintOverTheStrip();
    EXPECT_EQ(layer->draws(), drawn);
    EXPECT_EQ(TexelAt(-0.5f, 0.f), kWhite);
    EXPECT_EQ(TexelAt(-0.5f, 0.2f), kRed);
}

}  // namespace
