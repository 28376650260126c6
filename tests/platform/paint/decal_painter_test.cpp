/*
 * Paints quads and cubes with the decal and sphere painters and reads the texels back. A test
 * configures a painter, calls Paint or HandleHitPoint with a world-space hit, and compares the
 * returned texel count or the texture itself with what geometry predicts. Walls start white unless
 * given a start colour or picture, so any other colour is paint. Table-driven tests make a new
 * Engine for each case, which keeps paint and objects of one case out of the next.
 */
#include <gtest/gtest.h>

#include "paint_test_scene.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/sphere_painter.h"

using namespace paint_test;

namespace {

// Members initialise in declaration order, and object must come first because both components are
// added to it. An Engine has to exist before one of these is made.
struct Painters {
    SceneObject* object = SceneObject::Create("painter");
    DecalPainter* decal = object->AddComponent<DecalPainter>();
    SpherePainter* sphere = object->AddComponent<SpherePainter>();
};

}  // namespace

// Every texel whose centre lies within the radius (in the stamp's plane) is
// painted, none outside; on a moved and scaled wall too.
TEST(DecalPainter, PaintsExactlyTheTexelsInsideItsRadius) {
    struct Case { Vec3 wallPos; float wallScale; Vec3 hit; float radius; };
    // Hits and radii are in world units. In the moved case the wall is 2 wide, so a texel spans 2
    // / 128 and the radius of 0.25 covers 16 texels; the hit is at local (0.15, 0.05).
    const Case cases[] = {
        {{0, 0, 0}, 1.f, {0, 0, 0}, 0.1f},
        {{0, 0, 0}, 1.f, {0.31f, -0.22f, 0}, 0.05f},
        {{0, 0, 0}, 1.f, {0.49f, 0.49f, 0}, 0.2f},  // clipped by the wall's corner
        {{1, 2, 3}, 2.f, {1.3f, 2.1f, 3}, 0.25f},
        {{0, 0, 0}, 1.f, {0, 0, 0}, 0.003f},        // smaller than a texel: may hit none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hit " << c.hit.x << "," << c.hit.y << " r " << c.radius);
        Engine engine;
        auto* wall = SceneObject::Create("wall");
        wall->transform().SetPosition(c.wallPos);
        wall->transform().SetLocalScale(Vec3(c.wallScale));
        PaintableTexture* p = AddPaintable(wall, MakeQuad("quad"), 128, 128);
        Painters painters;
        painters.decal->SetColor(Color::Red());
        painters.decal->SetRadius(c.radius);
        // Zero is a valid result: with radius 0.003 the hit lies where four texels meet, and their
        // centres are about 0.0055 away.
        const int painted = painters.decal->Paint(c.hit);

        const Texture& t = *p->texture();
        int expected = 0, rimPainted = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                // The half texel moves from the texel's corner to its centre, the point that
                // decides whether it is painted.
                const Vec3 local((x + 0.5f) / t.width() - 0.5f, (y + 0.5f) / t.height() - 0.5f, 0.f);
                const float d = glm::length(c.wallPos + local * c.wallScale - c.hit);
                if (std::abs(d - c.radius) < 1e-4f) {  // on the rim: either is right
                    // Rim texels are left out of the inside check but still counted if painted,
                    // because the painter's own count includes them.
                    rimPainted += t.GetPixel(x, y) == kRed;
                    continue;
                }
                const bool inside = d < c.radius;
                expected += inside;
                // Stops at the first wrong texel instead of reporting thousands.
                ASSERT_EQ(t.GetPixel(x, y) == kRed, inside) << "texel " << x << "," << y;
            }
        EXPECT_EQ(painted, expected + rimPainted);
        // Counts any colour but white, so a texel left partly blended, or painted but missing from
        // the returned count, shows up here.
        EXPECT_EQ(CountNot(t, kWhite), expected + rimPainted);
    }
}

TEST(DecalPainter, StampOnACubePaintsOnlyTheFaceItFaces) {
    struct Case { const char* name; Vec3 hit; Quat rotation; float depth; int face; };
    // The identity rotation stamps along +Z, into the front face at z = -0.5. In the first row the
    // radius reaches x = 0.7, past the edge at 0.5; in the second the depth of 2 exceeds the
    // cube's thickness of 1. Only facing can then keep the other faces white.
    const Case cases[] = {
        // Near the +X edge: the side face is within reach but faces away.
        {"front near edge", {0.4f, 0, -0.5f}, Quat(1, 0, 0, 0), 0.3f, 0},
        // Reaching deep enough for the back face: it faces away too.
        {"front, deep", {0, 0, -0.5f}, Quat(1, 0, 0, 0), 2.f, 0},
        {"from +X", {0.5f, 0.2f, 0.1f}, math::LookRotation(Vec3(-1, 0, 0)), 2.f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto* cube = SceneObject::Create("cube");
        PaintableTexture* p = AddPaintable(cube, MakeCube("cube"), 192, 128);
        Painters painters;
        painters.decal->SetColor(Color::Red());
        painters.decal->SetRadius(0.3f);
        painters.decal->SetDepth(c.depth);
        EXPECT_GT(painters.decal->Paint(c.hit, c.rotation), 0);
        const Texture& t = *p->texture();
        for (int face = 0; face < 6; ++face) {
            int painted = 0;
            // The six faces lie in a grid of 3 columns and 2 rows, 64 texels each: face 3 has row
            // 1 and column 0, so x runs from 0 to 63 and y from 64 to 127.
            for (int y = (face / 3) * 64; y < (face / 3 + 1) * 64; ++y)
                for (int x = (face % 3) * 64; x < (face % 3 + 1) * 64; ++x) painted += t.GetPixel(x, y) == kRed;
            if (face == c.face) EXPECT_GT(painted, 0) << "face " << face;
            else EXPECT_EQ(painted, 0) << "face " << face;
        }
    }
}

TEST(DecalPainter, PaintsEveryPaintableInReachAndPreviewChangesNothing) {
    Engine engine;
    PaintableTexture* a = AddPaintable(SceneObject::Create("a"), MakeQuad("qa"), 64, 64);
    auto* bObject = SceneObject::Create("b");
    bObject->transform().SetPosition(Vec3(0, 0, 0.05f));  // just behind a: within the depth
    PaintableTexture* b = AddPaintable(bObject, MakeQuad("qb"), 64, 64);
    auto* farObject = SceneObject::Create("far");
    farObject->transform().SetPosition(Vec3(5, 0, 0));
    PaintableTexture* far = AddPaintable(farObject, MakeQuad("qf"), 64, 64);
    Painters painters;
    painters.decal->SetColor(Color::Red());
    painters.decal->SetRadius(0.2f);

    // The first argument asks for a preview: it returns the number of texels the stamp would paint
    // without writing them.
    const int preview = painters.decal->HandleHitPoint(true, 0, 1.f, 0, Vec3(0), Quat(1, 0, 0, 0));
    EXPECT_GT(preview, 0);
    EXPECT_EQ(CountNot(*a->texture(), kWhite), 0);
    // Clears any mark left from setting up, so that the dirty check at the end can only be met by
    // the real stamp.
    a->texture()->ClearDirty();

    const int painted = painters.decal->HandleHitPoint(false, 0, 1.f, 0, Vec3(0), Quat(1, 0, 0, 0));
    EXPECT_EQ(painted, preview);
    EXPECT_GT(CountNot(*a->texture(), kWhite), 0);
    // The walls differ only along the stamp's direction, so the same texels of each fall inside
    // the radius.
    EXPECT_EQ(CountNot(*a->texture(), kWhite), CountNot(*b->texture(), kWhite));
    EXPECT_EQ(CountNot(*far->texture(), kWhite), 0);
    EXPECT_TRUE(a->texture()->dirty());
}

TEST(DecalPainter, ShapePictureTurnsWithTheAngle) {
    // A shape whose right half is opaque: at 0 degrees it paints right of the
    // hit, turned 180 degrees it paints left of it.
    Texture shape(8, 8, Rgba8{255, 255, 255, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) shape.SetPixel(x, y, Rgba8{255, 255, 255, 255});
    for (float angle : {0.f, 180.f}) {
        SCOPED_TRACE(angle);
        Engine engine;
        PaintableTexture* p = AddPaintable(SceneObject::Create("wall"), MakeQuad("q"), 100, 100);
        Painters painters;
        painters.decal->SetColor(Color::Red());
        painters.decal->SetRadius(0.2f);
        // The painter is given the address, so the shape is declared outside the loop and outlives
        // each painter.
        painters.decal->SetShape(&shape);
        painters.decal->SetAngle(angle);
        painters.decal->Paint(Vec3(0));
        const Texture& t = *p->texture();
        const bool right = angle == 0.f;
        // With radius 0.2 the stamp spans -0.2 to 0.2, so 0.155 falls at about 0.89 of its width:
        // column 7 of 8, well inside the opaque half. Texel 34 is its mirror image, as 99 - 65 =
        // 34.
        EXPECT_EQ(t.GetPixel(65, 50) == kRed, right);   // x = +0.155
        EXPECT_EQ(t.GetPixel(34, 50) == kRed, !right);  // x = -0.155
        EXPECT_EQ(t.GetPixel(50, 75), kWhite);          // beyond the square
    }
}

TEST(DecalPainter, OpacityAndSoftEdgeBlend) {
    Engine engine;
    PaintableTexture* p = AddPaintable(SceneObject::Create("wall"), MakeQuad("q"), 100, 100);
    Painters painters;
    painters.decal->SetColor(Color::Black());
    painters.decal->SetRadius(0.3f);
    painters.decal->SetOpacity(0.5f);
    // Hardness 0 lets the paint fade over the radius instead of ending in a sharp rim.
    painters.decal->SetHardness(0.f);
    painters.decal->Paint(Vec3(0));
    const Texture& t = *p->texture();
    // Centre: half of white toward black; farther out: lighter, never darker.
    EXPECT_NEAR(t.GetPixel(50, 50).r, 128, 2);
    // The paint is black, so a higher red value means less paint. These texels are 0.205 and 0.055
    // from the hit along x; texel 90 is 0.405 away, beyond the radius of 0.3.
    EXPECT_GT(t.GetPixel(70, 50).r, t.GetPixel(55, 50).r);
    EXPECT_EQ(t.GetPixel(90, 50), kWhite);
}

TEST(SpherePainter, PaintsWithinItsRadiusOfThePointWhateverTheFacing) {
    Engine engine;
    PaintableTexture* cube = AddPaintable(SceneObject::Create("cube"), MakeCube("cube"), 192, 128);
    Painters painters;
    painters.sphere->SetColor(Color::Red());
    painters.sphere->SetRadius(0.3f);
    // The point is 0.05 inside both faces, so a radius of 0.3 reaches each of them.
    const Vec3 centre(0.45f, 0.f, -0.45f);  // by the edge of the front and +X faces
    // The rotation looks along +Z, edge-on to the +X face. A decal would leave that face white;
    // the sphere must go by distance alone.
    EXPECT_GT(painters.sphere->HandleHitPoint(false, 0, 1.f, 0, centre, Quat(1, 0, 0, 0)), 0);

    const Texture& t = *cube->texture();
    int front = 0, side = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) front += t.GetPixel(x, y) == kRed;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) side += t.GetPixel(x, y + 64) == kRed;  // face 3: +X
    EXPECT_GT(front, 0);
    EXPECT_GT(side, 0);
    // The back face is 0.95 away: untouched.
    for (int y = 0; y < 64; ++y)
        for (int x = 64; x < 128; ++x) ASSERT_EQ(t.GetPixel(x, y), kWhite);
}

TEST(PaintableTexture, RebuildsItsTexelMapWhenTheMeshChanges) {
    Engine engine;
    Mesh* quad = MakeQuad("q");
    PaintableTexture* p = AddPaintable(SceneObject::Create("wall"), quad, 64, 64);
    Painters painters;
    painters.decal->SetColor(Color::Red());
    painters.decal->SetRadius(0.1f);
    // Painting before the mesh changes makes the test meaningful: the later stamps must not use
    // positions worked out for this one.
    EXPECT_GT(painters.decal->Paint(Vec3(0, 0, 0)), 0);
    p->Clear();
    EXPECT_EQ(CountNot(*p->texture(), kWhite), 0);

    for (auto& v : quad->positions) v.z = 1.f;  // the wall moves back by one
    // Positions are edited in place, so this call has to follow the edit to announce it.
    quad->MarkChanged();
    // The old spot is now one unit in front of the wall, out of the stamp's reach.
    EXPECT_EQ(painters.decal->Paint(Vec3(0, 0, 0)), 0);
    EXPECT_GT(painters.decal->Paint(Vec3(0, 0, 1)), 0);
}

TEST(PaintableTexture, StartsFromItsColourOrPicture) {
    Engine engine;
    PaintableTexture* p = AddPaintable(SceneObject::Create("wall"), MakeQuad("q"), 4, 4);
    // Setting a start colour or picture repaints the existing texture at once, without a call to
    // Clear.
    p->SetStartColor(Color::Blue());
    EXPECT_EQ(p->texture()->GetPixel(3, 3), (Rgba8{0, 0, 255, 255}));
    // The 2 x 2 picture is stretched over 4 x 4 texels, so its corner (1, 1) lands on (3, 3).
    // White at (0, 0) shows that the picture replaced the blue.
    Texture start(2, 2, kWhite);
    start.SetPixel(1, 1, kRed);
    p->SetStartTexture(&start);
    EXPECT_EQ(p->texture()->GetPixel(3, 3), kRed);
    EXPECT_EQ(p->texture()->GetPixel(0, 0), kWhite);
    // The readable copy does not follow later paint.
    auto copy = p->GetReadableCopy();
    p->texture()->SetPixel(0, 0, kRed);
    EXPECT_EQ(copy->GetPixel(0, 0), kWhite);
    // The copy has the paintable's size, not the start picture's 2.
    EXPECT_EQ(copy->width(), 4);
}
