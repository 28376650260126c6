/*
 * Checks how a probe judges the paint on a wall against an expected colour. A two-point hitter
 * sends a line through the wall, the colour reader beside it picks up the paint there, and
 * PaintReader turns that into a verdict. A reading happens when the hitter is switched on, and the
 * hitter is off again afterwards, so a new verdict needs a new enabling.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/painting/paint_reader.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/paint/color_reader.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/two_point_hitter.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/primitives.h"

namespace {

struct ProbeScene {
    Engine engine;
    PaintableTexture* wall = nullptr;
    PaintReader* probe = nullptr;
    TwoPointHitter* hitter = nullptr;

    explicit ProbeScene(const Color& wallColor) {
        auto* w = SceneObject::Create("Wall");
        w->AddComponent<MeshFilter>()->mesh.Reset(Primitives::Quad());
        wall = w->AddComponent<PaintableTexture>();
        wall->SetSize(32, 32);
        wall->SetStartColor(wallColor);

        auto* o = SceneObject::Create("Probe");
        auto* a = SceneObject::Create("A", &o->transform());
        // The line from A to B runs from z = -1 to z = 1 and crosses the wall at (0.1, 0.1, 0),
        // the very point that the second test paints.
        a->transform().SetPosition({0.1f, 0.1f, -1.f});
        auto* b = SceneObject::Create("B", &o->transform());
        b->transform().SetPosition({0.1f, 0.1f, 1.f});
        hitter = o->AddComponent<TwoPointHitter>();
        hitter->_pointA.Reset(&a->transform());
        hitter->_pointB.Reset(&b->transform());
        o->AddComponent<ColorReader>();
        probe = o->AddComponent<PaintReader>();
    }
    void Read() {
        // Enabling alone reads nothing; the frames that follow do the work and leave the hitter
        // switched off.
        hitter->SetEnabled(true);
        engine.RunFrames(2, 1.f / 60);
    }
};

}  // namespace

// The verdict is strict: the distance (r, g, b only) must be below the
// tolerance in hundredths; without an expected colour any paint is right.
TEST(PaintReader, JudgesTheReadColourWithinItsTolerance) {
    // A tolerance of 25 stands for 0.25, so a distance of 0.2 passes and 0.25 does not. At
    // tolerance 0 even an exact match fails, since 0 is not below 0. White against black is about
    // 1.73 apart, beyond the 1.0 that a tolerance of 100 allows.
    struct Case { const char* what; std::optional<Color> expected; Color wall; float tolerance; bool right; };
    const Case cases[] = {
        {"no expected colour", std::nullopt, Color(0.3f, 0.6f, 0.1f), 0.f, true},
        {"0.2 away in red, tolerance 25", Color(1, 0, 0), Color(0.8f, 0, 0), 25.f, true},
        {"0.25 away in red, tolerance 25", Color(1, 0, 0), Color(0.75f, 0, 0), 25.f, false},
        {"exactly the colour, tolerance 0", Color(0.2f, 0.4f, 0.6f), Color(0.2f, 0.4f, 0.6f), 0.f, false},
        {"alpha is ignored", Color(0.2f, 0.4f, 0.6f, 0.f), Color(0.2f, 0.4f, 0.6f, 1.f), 1.f, true},
        {"far off in every channel", Color(0, 0, 0), Color(1, 1, 1), 100.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeScene scene(c.wall);
        if (c.expected) scene.probe->SetRightColor(*c.expected);
        scene.probe->_tolerance = c.tolerance;
        // Before a reading the answer is false in all cases, even without an expected colour,
        // where any paint would do.
        EXPECT_FALSE(scene.probe->IsRight());
        EXPECT_FALSE(scene.hitter->enabled()) << "the hitter waits to be switched on";
        scene.engine.RunFrames(3, 1.f / 60);
        EXPECT_FALSE(scene.probe->IsRight()) << "no reading before the hitter is on";
        scene.Read();
        EXPECT_EQ(scene.probe->IsRight(), c.right);
        EXPECT_FALSE(scene.hitter->enabled()) << "one reading per enabling";
    }
}

TEST(PaintReader, EachEnablingReadsThePaintAgain) {
    ProbeScene scene(Color::White());
    scene.probe->SetRightColor(Color::Red());
    // This allows a distance of 0.1. White is about 1.41 from red, so the first reading fails.
    scene.probe->_tolerance = 10.f;
    scene.Read();
    EXPECT_FALSE(scene.probe->IsRight());
    auto* painter = SceneObject::Create("Painter")->AddComponent<DecalPainter>();
    painter->SetColor(Color::Red());
    painter->SetRadius(0.2f);
    painter->Paint({0.1f, 0.1f, 0.f});
    scene.Read();
    EXPECT_TRUE(scene.probe->IsRight());
}
