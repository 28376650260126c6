/*
 * Runs tweens on a scene object frame by frame and compares its transform, or the values handed to
 * callbacks, with the expected path. Frames(n) advances n sixtieths of a second, so 30 frames
 * complete a half-second tween. PunchCurve is also tested directly, without a scene.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/tween/punch_curve.h"
#include "tween_fixture.h"

namespace {

float AngleBetween(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the dot product just past 1, where acos would give NaN.
    return glm::degrees(2.f * std::acos(std::min(1.f, std::fabs(glm::dot(a, b)))));
}

TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxesToOthers) {
    transform().SetPosition(Vec3(0, 1, 0));
    TweenMoveY(transform(), 3.f, 0.5f);
    for (int i = 0; i < 30; ++i) {
        Vec3 p = transform().position();
        // Adds 0.1 to x for 30 frames, 3 in all. A tween that wrote the whole position would pull
        // x back each frame.
        transform().SetPosition(Vec3(p.x + 0.1f, p.y, p.z));  // someone walks the character meanwhile
        Frames(1);
    }
    EXPECT_NEAR(transform().position().x, 3.f, 1e-4f);
    EXPECT_FLOAT_EQ(transform().position().y, 3.f);
}

TEST_F(TweenTest, WorldMoveOfAChildLandsOnTheWorldPoint) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().SetPosition(Vec3(10, 0, 0));
    parent->transform().SetLocalScale(Vec3(2.f));
    transform().SetParent(&parent->transform(), false);
    // The local target is ((4 - 10) / 2, 4 / 2) = (-3, 2). Writing (4, 4) as a local position
    // would land at (18, 8) in the world.
    TweenMove(transform(), Vec3(4, 4, 0), 0.5f);
    Frames(30);
    Vec3 p = transform().position();
    EXPECT_NEAR(p.x, 4.f, 1e-4f);
    EXPECT_NEAR(p.y, 4.f, 1e-4f);
}

TEST_F(TweenTest, RotateTakesTheShortWayToTheEndAngles) {
    transform().SetLocalRotation(math::Euler(0, 0, 0));
    TweenLocalRotate(transform(), Vec3(-30, 0, 0), 0.3f).SetEase(Ease::Linear);
    // Half of the 18 frames that 0.3 seconds take, so a linear turn stands at 15 of its 30
    // degrees.
    Frames(9);
    EXPECT_NEAR(AngleBetween(transform().localRotation(), Quat(1, 0, 0, 0)), 15.f, 0.1f);
    Frames(9);
    EXPECT_NEAR(AngleBetween(transform().localRotation(), math::Euler(-30, 0, 0)), 0.f, 0.01f);

    // From 350 to 10 degrees of yaw goes through 0, not the long way through 180.
    transform().SetRotation(math::Euler(0, 350, 0));
    TweenRotate(transform(), Vec3(0, 10, 0), 1.f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(AngleBetween(transform().rotation(), Quat(1, 0, 0, 0)), 0.f, 0.1f);
    Frames(30);
    EXPECT_NEAR(AngleBetween(transform().rotation(), math::Euler(0, 10, 0)), 0.f, 0.01f);
}

TEST_F(TweenTest, RelativeRotateTurnsWholeTurns) {
    // A full turn ends on the rotation it began with, so blending straight between the two would
    // not move at all. The angle itself has to advance, which the 180 degrees at half time prove.
    TweenLocalRotate(transform(), Vec3(0, 360, 0), 1.f).SetRelative().SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(AngleBetween(transform().localRotation(), math::Euler(0, 180, 0)), 0.f, 0.1f);
    Frames(30);
    EXPECT_NEAR(AngleBetween(transform().localRotation(), Quat(1, 0, 0, 0)), 0.f, 0.05f);
}

TEST_F(TweenTest, PunchScaleSwingsAndComesBackToTheStart) {
    struct Case { int vibrato; float elasticity; bool swingsBelow; };
    // One swing has no way back below the start, and elasticity 0 makes the return stop at the
    // start. Only many swings with full elasticity go under it.
    for (Case c : {Case{1, 1.f, false}, Case{10, 1.f, true}, Case{10, 0.f, false}}) {
        SCOPED_TRACE(testing::Message() << c.vibrato << " " << c.elasticity);
        transform().SetLocalScale(Vec3(1.f));
        int completed = 0;
        TweenPunchScale(transform(), Vec3(0.1f), 0.6f, c.vibrato, c.elasticity).OnComplete([&] { ++completed; });
        float highest = 1.f, lowest = 1.f;
        for (int i = 0; i < 36; ++i) {
            Frames(1);
            highest = std::max(highest, transform().localScale().x);
            lowest = std::min(lowest, transform().localScale().x);
        }
        // Sampled once per frame, the peak of 1.1 may fall between two frames, hence the lower
        // bound.
        EXPECT_GT(highest, 1.08f);
        EXPECT_LE(highest, 1.1f + 1e-5f);
        if (c.swingsBelow) EXPECT_LT(lowest, 0.97f);
        else EXPECT_GE(lowest, 1.f - 1e-5f);
        // Exact, so repeated punches cannot let the scale drift.
        EXPECT_EQ(transform().localScale(), Vec3(1.f));
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, PunchPositionStartsFromWhereTheObjectIsWhenItStarts) {
    transform().SetLocalPosition(Vec3(0.f));
    TweenPunchPosition(transform(), Vec3(0, 1, 0), 0.5f).SetDelay(0.2f);
    Frames(6);
    // Frame 6 is still within the 12 frames of delay. A start taken when the tween was created
    // would end the punch at the origin instead of here.
    transform().SetLocalPosition(Vec3(2, 0, 0));
    Frames(10);
    EXPECT_GT(std::fabs(transform().localPosition().y), 0.f);
    Frames(30);
    EXPECT_EQ(transform().localPosition(), Vec3(2, 0, 0));
}

TEST(PunchCurve, KicksFullyFirstThenAlternatesAndEndsAtZero) {
    // The four swings take 1, 2, 3 and 4 tenths of the time, ending at 0.1, 0.3, 0.6 and 1.
    PunchCurve curve(Vec3(0, 2, 0), 1.f, 4, 0.5f);
    EXPECT_EQ(curve.swingCount(), 4);
    EXPECT_EQ(curve.OffsetAt(0.f, Ease::OutQuad), Vec3(0.f));
    EXPECT_EQ(curve.OffsetAt(1.f, Ease::OutQuad), Vec3(0.f));
    // The first swing ends at 1/10 of the time (later swings take longer) at the full punch.
    EXPECT_NEAR(curve.OffsetAt(0.1f, Ease::Linear).y, 2.f, 1e-4f);
    // The second swings back by elasticity x the shrunk strength: -(2 x 0.75 x 0.5).
    EXPECT_NEAR(curve.OffsetAt(0.3f, Ease::Linear).y, -0.75f, 1e-4f);
    // The third swing is on the punch's own side, where elasticity does not apply: 2 x 0.5 = 1.
    EXPECT_NEAR(curve.OffsetAt(0.6f, Ease::Linear).y, 1.f, 1e-4f);
}

TEST_F(TweenTest, ValueTweensForNumbersColoursAndText) {
    std::vector<int> counts;
    // The setter runs on each of the 60 frames, unlike the text tween below, which reports only
    // changes.
    TweenInt(nullptr, 0, 87, 1.f, [&](int v) { counts.push_back(v); });
    Color color(1, 1, 1, 0);
    TweenTo<Color>(object, [&] { return color; }, [&](Color c) { color = c; }, Color(0, 1, 0, 1), 0.5f)
        .SetEase(Ease::Linear);
    std::vector<std::string> typed;
    TweenText(object, "<b>...</b>", 0.3f, [&](const std::string& s) { typed.push_back(s); })
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    // Halfway through the colour's 0.5 seconds.
    Frames(15);
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    Frames(45);
    EXPECT_EQ(color, Color(0, 1, 0, 1));
    ASSERT_EQ(counts.size(), 60u);
    EXPECT_EQ(counts.back(), 87);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    // Typed in, then from the start again, forever; only changes are written.
    ASSERT_GE(typed.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(typed.begin(), typed.begin() + 4),
              (std::vector<std::string>{"", "<b>.", "<b>..", "<b>...</b>"}));
    EXPECT_EQ(typed[4], "");
    // Only the endless text tween is left; the other two have finished and are gone.
    EXPECT_EQ(TweenCount(), 1);
}

}  // namespace
