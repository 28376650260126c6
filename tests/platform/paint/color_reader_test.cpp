/*
 * Lays probes across paintable walls and checks which colours the reader reports. A Probe ties the
 * pieces together: the hitter looks for a wall between its two points, the reader raises OnColor
 * with the texel's colour, and the probe records it. Running engine frames drives this, and each
 * enabling of the hitter yields a single reading however many frames follow.
 */
#include <gtest/gtest.h>

#include "paint_test_scene.h"
#include "platform/paint/color_reader.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/two_point_hitter.h"
#include "platform/log/log.h"

using namespace paint_test;

namespace {

// A probe like the level's: a hitter between two points through the wall and
// a colour reader on the same object.
struct Probe {
    SceneObject* object;
    TwoPointHitter* hitter;
    ColorReader* reader;
    std::vector<Color> reads;

    explicit Probe(Vec3 at) {
        object = SceneObject::Create("probe");
        auto* a = SceneObject::Create("a", &object->transform());
        auto* b = SceneObject::Create("b", &object->transform());
        // The points sit half a unit either side of the position along z, so the segment crosses a
        // wall facing z at exactly that position.
        a->transform().SetPosition(at + Vec3(0, 0, -0.5f));
        b->transform().SetPosition(at + Vec3(0, 0, 0.5f));
        hitter = object->AddComponent<TwoPointHitter>();
        hitter->_pointA.Reset(&a->transform());
        hitter->_pointB.Reset(&b->transform());
        reader = object->AddComponent<ColorReader>();
        // The callback holds this probe's address, so a Probe must stay where it was built; a copy
        // would not receive the readings.
        reader->OnColor.Add([this](Color c) { reads.push_back(c); });
    }
};

}  // namespace

TEST(ColorReader, ReportsTheColourOfTheTexelUnderTheHitterOncePerEnabling) {
    Engine engine;
    auto* wallObject = SceneObject::Create("wall");
    wallObject->transform().SetPosition(Vec3(0, 0, 2));
    PaintableTexture* wall = AddPaintable(wallObject, MakeQuad("wall"), 512, 512);
    // One blue texel among white ones: (100, 200), centre at local
    // (100.5 / 512 - 0.5, 200.5 / 512 - 0.5).
    wall->texture()->SetPixel(100, 200, Rgba8{0, 0, 255, 255});
    const Vec3 centre(100.5f / 512 - 0.5f, 200.5f / 512 - 0.5f, 2.f);

    Probe onBlue(centre);
    // One texel to the right, (101, 200), which is still white: an error of one texel in the
    // lookup would show in one of the two probes.
    Probe beside(centre + Vec3(1.f / 512, 0, 0));
    engine.RunFrames(3);
    // An assertion that stops the test, since reads[0] below needs an element. Three frames with
    // one entry also show that reading does not repeat per frame.
    ASSERT_EQ(onBlue.reads.size(), 1u);
    EXPECT_EQ(onBlue.reads[0], Color(0, 0, 1, 1));
    EXPECT_EQ(onBlue.reader->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(onBlue.hitter->lastHit().x, 100);
    EXPECT_EQ(onBlue.hitter->lastHit().y, 200);
    EXPECT_EQ(onBlue.hitter->lastHit().paintable.get(), wall);
    ASSERT_EQ(beside.reads.size(), 1u);
    EXPECT_EQ(beside.reads[0], Color::White());

    // Disabled and enabled again (as the probe does): one more reading, of the paint now.
    wall->texture()->SetPixel(100, 200, Rgba8{255, 0, 0, 255});
    onBlue.hitter->SetEnabled(false);
    engine.RunFrames(1);
    onBlue.hitter->SetEnabled(true);
    engine.RunFrames(3);
    // The first reading stays in the list, so the new one is at index 1.
    ASSERT_EQ(onBlue.reads.size(), 2u);
    EXPECT_EQ(onBlue.reads[1], Color::Red());
}

TEST(ColorReader, ReadsPaintedColourAndStaysQuietWhenTheSegmentMissesTheWall) {
    Engine engine;
    AddPaintable(SceneObject::Create("wall"), MakeQuad("wall"), 128, 128);
    auto* painter = SceneObject::Create("painter")->AddComponent<DecalPainter>();
    painter->SetColor(Color(0, 1, 0, 1));
    painter->SetRadius(0.1f);
    painter->Paint(Vec3(0.2f, 0.2f, 0));

    Probe painted(Vec3(0.2f, 0.2f, 0));
    // The wall ends at x = 0.5, so this segment crosses its plane but not the wall.
    Probe off(Vec3(3.f, 0, 0));  // beside the wall
    engine.RunFrames(2);
    ASSERT_EQ(painted.reads.size(), 1u);
    EXPECT_EQ(painted.reads[0], Color(0, 1, 0, 1));
    EXPECT_TRUE(off.reads.empty());
    EXPECT_FALSE(off.hitter->hasHit());
}

TEST(TwoPointHitter, MissingPointIsAnError) {
    Engine engine;
    auto* hitter = SceneObject::Create("probe")->AddComponent<TwoPointHitter>();
    // Must exist before Hit runs in order to catch the message it logs.
    LogCapture log;
    EXPECT_FALSE(hitter->Hit());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs both points"));
}
