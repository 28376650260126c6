/*
 * Follows paint from the brush's touch to the wall's texels, first as whole strokes and then link
 * by link. The stroke tests drive the pointer and let physics report the contacts; the later ones
 * call Contact or PaintWithDecal directly, so the gap filling, the angle conversion and the decal
 * settings can be checked without timing. A contact passes through BrushHit, which may add points
 * before it, and OnHit carries the points to the painter.
 */
#include <vector>

#include "brush_test_scene.h"
#include "platform/paint/mask_camera.h"
#include "platform/paint/paint_mask.h"

// A real stroke: the lowered tip touches the wall through the physics
// world, and the decals land where it touched, with no holes however fast
// the brush moves.
TEST_F(BrushScene, PaintLandsWhereTheBrushTouchedTheWall) {
    EXPECT_EQ(TexelAt(0, 0), kWhite);
    Press();
    // Ten frames are a sixth of a second, well short of the controller's delay of 1 second, so the
    // brush is still up.
    Hold(10);
    EXPECT_EQ(TexelAt(0, 0), kWhite) << "the raised brush does not touch";
    ASSERT_TRUE(HoldUntilPainting());
    Hold(30);
    EXPECT_EQ(TexelAt(0, 0), kRed);
    Drag({60, 0}, 3);  // 0.36 a frame: far more than a decal's width per physics step
    Hold(10);
    // Three frames of 0.36 would cover 1.08. The test asks for 0.9 and then measures against the
    // position actually reached.
    const float end = rig->transform().position().x;
    EXPECT_GT(end, 0.9f);
    // A texel is 4 / 128 = 0.03125 wide, so steps of 0.02 cannot skip one along the stroke.
    for (float x = 0.f; x <= end; x += 0.02f) {
        SCOPED_TRACE(x);
        ASSERT_EQ(TexelAt(x, 0), kRed);
    }
    EXPECT_EQ(TexelAt(end + 0.2f, 0), kWhite);
    EXPECT_EQ(TexelAt(0.5f, 0.3f), kWhite) << "the stroke is as wide as the brush";
    EXPECT_EQ(TexelAt(-0.2f, 0), kWhite);
    Release();
    Hold(40);
    // The 40 frames before this give the brush time to rise; paint added after the copy would show
    // as a difference in the whole texture, wherever it landed.
    const std::vector<Rgba8> painted = paintable->texture()->pixels();
    Hold(20);
    EXPECT_EQ(paintable->texture()->pixels(), painted) << "a raised brush paints nothing more";
}

// A tape strip lying on the wall keeps the paint off what it covers while
// the mask camera is on.
TEST_F(BrushScene, NoPaintLandsUnderATapeMask) {
    auto* tape = SceneObject::Create("Tape");
    tape->transform().SetPosition({0.6f, 0, -0.005f});
    // The strip covers x from 0.45 to 0.75 and lies just in front of the wall. The loop below
    // stays 0.05 inside its edges, while the red samples at 0.2 and 1.2 lie on either side,
    // proving that the brush painted before and after it.
    tape->transform().SetLocalScale({0.3f, 1.f, 1.f});
    tape->AddComponent<MeshFilter>()->mesh.Reset(Primitives::Quad());
    tape->AddComponent<PaintMask>();
    SceneObject::Create("MaskCamera")->AddComponent<MaskCamera>();

    Press();
    ASSERT_TRUE(HoldUntilPainting());
    Hold(30);
    Drag({30, 0}, 7);  // to x = 1.25, over the tape
    Hold(10);
    ASSERT_GT(rig->transform().position().x, 1.f);
    EXPECT_EQ(TexelAt(0.2f, 0), kRed);
    EXPECT_EQ(TexelAt(1.2f, 0), kRed);
    for (float x = 0.5f; x <= 0.7f; x += 0.02f) {
        SCOPED_TRACE(x);
        EXPECT_EQ(TexelAt(x, 0), kWhite);
    }
}

// The fill blob starts at 0.1 and grows 1.7 a second at the last point
// the decal painted, solid inside and soft at its rim; the next decal puts
// it back to 0.1.
TEST_F(BrushScene, FillingGrowsABlobAtTheLastContactPoint) {
    Press();
    ASSERT_TRUE(HoldUntilPainting());
    for (int i = 0; i < 120 && fills == 0; ++i) engine.Step(kDt);
    ASSERT_GT(fills, 0);
    const Vec3 center = painter->lastContactPoint();
    EXPECT_NEAR(center.x, 0.f, 0.01f);
    Hold(29);
    const float radius = painter->_paintSphere->radius();
    // The growth is worked out from the counted fills, not from an assumed number of frames. With
    // 30 fills the radius is 0.1 + 30 / 60 * 1.7 = 0.95.
    EXPECT_NEAR(radius, 0.1f + fills * kDt * 1.7f, 1e-3f);
    const float solid = radius * Paintter::kFillHardness;
    EXPECT_EQ(TexelAt(solid - 0.05f, 0), kRed);
    EXPECT_EQ(TexelAt(0, -(solid - 0.05f)), kRed);
    // Halfway between the solid part and the outer radius the paint is mixed with the wall, so the
    // texel is neither pure red nor pure white.
    const Rgba8 rim = TexelAt((solid + radius) * 0.5f, 0);
    EXPECT_NE(rim, kRed) << "the rim fades";
    EXPECT_NE(rim, kWhite) << "the rim fades";
    EXPECT_EQ(TexelAt(radius + 0.1f, 0), kWhite);
    painter->PaintWithDecal(Vec3(-1, -1, 0));
    EXPECT_FLOAT_EQ(painter->_paintSphere->radius(), 0.1f);
}

TEST(BrushHit, FillsTheGapBetweenContactsOfAStroke) {
    // The points that fill a gap start at t = 0, which repeats the previous contact. At 0.17 apart
    // the hits are therefore 0, 0, 0.085 and 0.17, with the new contact last.
    struct Case { const char* what; bool open; std::vector<Vec3> contacts; std::vector<Vec3> hits; };
    const Case cases[] = {
        {"0.5 apart: six points, t = 0 .. 5/6, then the new point", true, {{0, 0, 0}, {0.5f, 0, 0}},
         {{0, 0, 0}, {0, 0, 0}, {0.5f / 6, 0, 0}, {1.f / 6, 0, 0}, {1.5f / 6, 0, 0}, {2.f / 6, 0, 0},
          {2.5f / 6, 0, 0}, {0.5f, 0, 0}}},
        {"0.08 apart: only the new point", true, {{0, 0, 0}, {0.08f, 0, 0}}, {{0, 0, 0}, {0.08f, 0, 0}}},
        {"0.17 apart: two points, then the new point", true, {{0, 0, 0}, {0, 0.17f, 0}},
         {{0, 0, 0}, {0, 0, 0}, {0, 0.085f, 0}, {0, 0.17f, 0}}},
        {"outside a stroke: each contact only for itself", false, {{0, 0, 0}, {0.5f, 0, 0}},
         {{0, 0, 0}, {0.5f, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        auto* hit = SceneObject::Create("Tip")->AddComponent<BrushHit>();
        std::vector<Vec3> seen;
        hit->OnHit.Add([&](Vec3 p) { seen.push_back(p); });
        // Opens the stroke directly; the next test does it through the controller's event.
        if (c.open) hit->OpenClick();
        for (const Vec3& p : c.contacts) hit->Contact(p);
        ASSERT_EQ(seen.size(), c.hits.size());
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(glm::distance(seen[i], c.hits[i]), 0.f, 1e-5f) << i;
    }
}

TEST(BrushHit, ANewStrokeStartsWithoutAJoiningLine) {
    Engine engine;
    auto* hit = SceneObject::Create("Tip")->AddComponent<BrushHit>();
    int seen = 0;
    hit->OnHit.Add([&](Vec3) { ++seen; });
    BrushController::OnStartedPainting.Raise();
    hit->Contact({0, 0, 0});
    InputManager::OnPointerUp.Raise();
    EXPECT_FALSE(hit->isPainting());
    BrushController::OnStartedPainting.Raise();
    // The count restarts, so it covers the new stroke alone. Had the old contact at 0 been kept,
    // the distance of 1 would have added joining points and the count would exceed 1.
    seen = 0;
    hit->Contact({1, 0, 0});
    EXPECT_EQ(seen, 1);
}

TEST(Paintter, SignedAngleTurnsAnglesAbove180Negative) {
    struct Case { float in, out; };
    // 180 itself stays positive; 181 becomes 181 - 360 = -179.
    for (auto c : {Case{0, 0}, Case{90, 90}, Case{180, 180}, Case{181, -179}, Case{270, -90}, Case{359, -1}}) {
        EXPECT_FLOAT_EQ(Paintter::GetSignedAngle(c.in), c.out) << c.in;
    }
}

TEST_F(BrushScene, TheDecalTakesTheBrushColourThicknessAndTurn) {
    // A turn of 300 degrees has to reach the decal as 300 - 360 = -60.
    boneTip->transform().SetLocalEulerAngles({0, 0, 300});
    brush->_thickness = 0.12f;
    brush->_color = Color::Blue();
    painter->PaintWithDecal({0.5f, 0.5f, 0});
    EXPECT_NEAR(painter->_paintDecal->angle(), -60.f, 1e-3f);
    EXPECT_FLOAT_EQ(painter->_paintDecal->radius(), 0.12f);
    EXPECT_EQ(painter->_paintDecal->color(), Color::Blue());
    EXPECT_EQ(TexelAt(0.5f, 0.5f), (Rgba8{0, 0, 255, 255}));
    // This texel is 0.15 from the decal's centre, outside its radius of 0.12.
    EXPECT_EQ(TexelAt(0.5f, 0.65f), kWhite);

    // Disabled, the painter no longer paints the tip's hits.
    painter->SetEnabled(false);
    // The same point is hit twice, so the paint after the second hit shows that enabling connects
    // the painter to the tip again.
    hit->Contact({-0.5f, -0.5f, 0});
    EXPECT_EQ(TexelAt(-0.5f, -0.5f), kWhite);
    painter->SetEnabled(true);
    hit->Contact({-0.5f, -0.5f, 0});
    EXPECT_EQ(TexelAt(-0.5f, -0.5f), (Rgba8{0, 0, 255, 255}));
}
