/*
 * Paints a wall through the decal and sphere painters and reads its texels back to see where a
 * PaintMask in front of it kept the paint off. Each test builds its own TapedWall, changes the
 * mask, the camera or the painter, paints near the origin and then counts red texels or reads
 * single ones. A count of zero under the tape proves little by itself, as a stamp that painted
 * nothing would give it too, so it is read together with the count beside the tape.
 */
#include <gtest/gtest.h>

#include "paint_test_scene.h"
#include "platform/object/lifetime.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/mask_camera.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/sphere_painter.h"

using namespace paint_test;

namespace {

// A 1 x 1 wall at z = 0 (100 x 100 texels) and a tape strip over the band
// -0.05 < x < 0.05, lying just in front of it.
struct TapedWall {
    // Members initialise in order of declaration, so the engine exists before the first object is
    // created, and each object before the components added to it.
    Engine engine;
    SceneObject* wallObject = SceneObject::Create("wall");
    PaintableTexture* wall = AddPaintable(wallObject, MakeQuad("wall"), 100, 100);
    SceneObject* tape = SceneObject::Create("tape");
    SceneObject* cameraObject = SceneObject::Create("mask camera");
    MaskCamera* camera = cameraObject->AddComponent<MaskCamera>();
    SceneObject* painterObject = SceneObject::Create("painter");
    DecalPainter* decal = painterObject->AddComponent<DecalPainter>();

    TapedWall() {
        tape->AddComponent<MeshFilter>()->mesh = MakeQuad("tape", -0.05f, -0.5f, 0.05f, 0.5f, -0.002f);
        tape->AddComponent<PaintMask>();
        decal->SetColor(Color::Red());
        decal->SetRadius(0.3f);
    }

    // Texel column x lies under the tape.
    static bool UnderTape(int x) { return std::abs((x + 0.5f) / 100.f - 0.5f) < 0.05f; }
    // Columns 45 to 54 count as under the tape: the centre of column 45 is 0.045 from the middle,
    // that of column 44 is 0.055 away. Only exact kRed counts, so a partly blended texel is in
    // neither count.
    int PaintedUnderTape() const {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) n += UnderTape(x) && wall->texture()->GetPixel(x, y) == kRed;
        return n;
    }
    int PaintedBesideTape() const {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) n += !UnderTape(x) && wall->texture()->GetPixel(x, y) == kRed;
        return n;
    }
};

}  // namespace

TEST(PaintMask, TapeKeepsPaintOffOnlyWhileAMaskCameraIsActive) {
    struct Case { const char* name; bool cameraObjectActive; bool cameraEnabled; bool blocks; };
    for (const Case& c : {Case{"camera on", true, true, true}, Case{"camera object off", false, true, false},
                          Case{"camera disabled", true, false, false}}) {
        SCOPED_TRACE(c.name);
        TapedWall scene;
        // The object's active flag and the component's enabled flag are switched separately, as
        // either one alone must be enough to stop the masking.
        scene.cameraObject->SetActive(c.cameraObjectActive);
        scene.camera->SetEnabled(c.cameraEnabled);
        scene.decal->Paint(Vec3(0));
        EXPECT_GT(scene.PaintedBesideTape(), 0);
        if (c.blocks) EXPECT_EQ(scene.PaintedUnderTape(), 0);
        else EXPECT_GT(scene.PaintedUnderTape(), 0);
    }
}

TEST(PaintMask, BlocksSpherePaintAlongItsDirection) {
    TapedWall scene;
    auto* sphere = scene.painterObject->AddComponent<SpherePainter>();
    sphere->SetColor(Color::Red());
    sphere->SetRadius(0.3f);
    sphere->Paint(Vec3(0));
    EXPECT_EQ(scene.PaintedUnderTape(), 0);
    EXPECT_GT(scene.PaintedBesideTape(), 0);
}

TEST(PaintMask, RemovingTheMaskLeavesTheSurfaceAsItWasUnderIt) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "ripped (destroyed)" : "deactivated");
        TapedWall scene;
        scene.decal->Paint(Vec3(0));
        // Taken while the tape still masks, to show that the frames after its removal neither add
        // nor remove paint.
        const int beside = scene.PaintedBesideTape();
        if (destroy) Destroy(scene.tape);
        else scene.tape->SetActive(false);
        scene.engine.RunFrames(2);
        EXPECT_EQ(scene.PaintedUnderTape(), 0);
        EXPECT_EQ(scene.PaintedBesideTape(), beside);
        // Paint after the tape is gone reaches the band.
        scene.decal->Paint(Vec3(0));
        EXPECT_GT(scene.PaintedUnderTape(), 0);
    }
}

TEST(PaintMask, MaskBehindTheSurfaceDoesNotBlock) {
    TapedWall scene;
    // The tape's mesh sits at local z = -0.002, so it ends up at z = 0.048, past the wall for
    // paint travelling along +Z.
    scene.tape->transform().SetPosition(Vec3(0, 0, 0.05f));  // behind the wall, along the paint
    scene.decal->Paint(Vec3(0));
    EXPECT_GT(scene.PaintedUnderTape(), 0);
}

TEST(PaintMask, StencilTakesThePaintItStops) {
    TapedWall scene;
    // The tape would also keep paint off columns 50 to 54, which belong to the right half counted
    // below.
    scene.tape->SetActive(false);
    // A stencil over the left part of the wall (x < 0), in front of it, with
    // its own paintable texture.
    auto* stencil = SceneObject::Create("stencil");
    // 0.4 x 0.8 units on 40 x 80 texels is 100 texels per unit, as on the wall, so the two counts
    // can be compared directly.
    PaintableTexture* own = AddPaintable(stencil, MakeQuad("stencil", -0.4f, -0.4f, 0.f, 0.4f, -0.01f), 40, 80);
    stencil->AddComponent<PaintMask>();
    scene.decal->Paint(Vec3(0, 0, -0.005f));

    const Texture& wall = *scene.wall->texture();
    int wallLeft = 0, wallRight = 0;
    for (int y = 10; y < 90; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool red = wall.GetPixel(x, y) == kRed;
            if (x < 50) wallLeft += red;
            else wallRight += red;
        }
    EXPECT_EQ(wallLeft, 0);
    EXPECT_GT(wallRight, 0);
    // The stencil's texture shows what it kept off: about the same half-disc.
    const int onStencil = CountNot(*own->texture(), kWhite);
    EXPECT_GT(onStencil, 0);
    // A half-disc of radius 0.3 covers about 1414 texels at this density, which allows a
    // difference of some 141.
    EXPECT_NEAR(onStencil, wallRight, wallRight * 0.1);
}

TEST(PaintMask, ShapePictureLetsPaintThroughItsHoles) {
    TapedWall scene;
    // Left half of the tape's picture is a hole.
    Texture shape(2, 1, Rgba8{255, 255, 255, 255});
    // Texel 0 covers u below 0.5, which MakeQuad puts at the smaller x; alpha 0 makes it the hole.
    shape.SetPixel(0, 0, Rgba8{255, 255, 255, 0});
    scene.tape->GetComponent<PaintMask>()->_shape.Reset(&shape);
    scene.decal->Paint(Vec3(0));
    const Texture& t = *scene.wall->texture();
    EXPECT_EQ(t.GetPixel(46, 50), kRed);     // x = -0.035: under the hole
    EXPECT_EQ(t.GetPixel(53, 50), kWhite);   // x = +0.035: under the tape
}
