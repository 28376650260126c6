/*
 * Checks the value of a tween at chosen moments: on the way, at its end, and through delays,
 * loops, pauses and a stopped clock. Tests turn seconds into whole frames, 60 to the second unless
 * a step is given, and compare the value with hand arithmetic or with Evaluate. Many tweens write
 * through a setter into a local float, so no object is needed to watch them. Two tests stop one
 * frame short of the end first, to show that completion does not come early.
 */
#include <cmath>
#include <vector>

#include "platform/loop/time.h"
#include "tween_fixture.h"

namespace {

TEST_F(TweenTest, MoveReachesItsEndExactlyAtTheDurationOnAnyFixedStep) {
    for (float step : {1.f / 60.f, 0.02f, 0.1f, 1.f / 30.f}) {
        SCOPED_TRACE(step);
        // Put back to 0 each round, since the last round left x at 3 and the check before the
        // final frame needs it lower.
        transform().SetPosition(Vec3(0.f));
        // Rounded, not truncated: a float quotient a hair under 50 would otherwise lose a frame.
        int frames = static_cast<int>(std::lround(1.f / step));
        int completed = 0;
        Tween tween = TweenMove(transform(), Vec3(3, -1, 2), 1.f).OnComplete([&] { ++completed; });
        engine.RunFrames(frames - 1, step);
        EXPECT_TRUE(tween.IsActive());
        // At a step of 0.1 s the ninth frame gives 3 * (1 - 0.1 * 0.1) = 2.97, near the end but
        // still short of it.
        EXPECT_LT(transform().position().x, 3.f);
        EXPECT_EQ(completed, 0);
        // Summed float steps can miss 1 s by a rounding error, yet this frame has to finish the
        // tween.
        engine.RunFrames(1, step);
        EXPECT_EQ(transform().position(), Vec3(3, -1, 2));
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(TweenCount(), 0);
    }
}

TEST_F(TweenTest, ValuesFollowTheDefaultOutQuadOnTheWay) {
    TweenLocalMoveX(transform(), 4.f, 1.f);
    Frames(30);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so x is 3.
    EXPECT_NEAR(transform().localPosition().x, 4.f * 0.75f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(transform().localPosition().x, 4.f * Evaluate(Ease::OutQuad, 0.75f), 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    transform().SetLocalPosition(Vec3(0.f));
    TweenLocalMoveX(transform(), 10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(15);
    // Moved by someone else during the delay: the tween starts from here.
    transform().SetLocalPosition(Vec3(4, 0, 0));
    Frames(15);
    EXPECT_FLOAT_EQ(transform().localPosition().x, 4.f);
    Frames(30);
    // Halfway from 4 to 10 is 7; a start read at creation would have given 5.
    EXPECT_NEAR(transform().localPosition().x, 7.f, 1e-4f);
    Frames(30);
    EXPECT_FLOAT_EQ(transform().localPosition().x, 10.f);
    EXPECT_EQ(TweenCount(), 0);
}

TEST_F(TweenTest, RelativeTweensAddTheirEndToTheStart) {
    transform().SetLocalPosition(Vec3(1, 1, 1));
    transform().SetLocalScale(Vec3(2.f));
    TweenLocalMove(transform(), Vec3(1, 2, 0), 0.5f).SetRelative();
    TweenScale(transform(), 0.5f, 0.5f).SetRelative(true);
    float value = 5.f;
    // The getter supplies the start of 5, and adding -2 gives the 3 expected below.
    TweenTo<float>(nullptr, [&] { return value; }, [&](float v) { value = v; }, -2.f, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(transform().localPosition(), Vec3(2, 3, 1));
    EXPECT_EQ(transform().localScale(), Vec3(2.5f));
    EXPECT_FLOAT_EQ(value, 3.f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // The middle value is taken after 1.5 s, midway through the second loop. Incremental begins
    // that loop at 10, so it reads 15 there and ends three loops on 30.
    struct Case { LoopType type; int loops; float atOneAndAHalf; float atEnd; };
    const Case cases[] = {
        {LoopType::Restart, 3, 5.f, 10.f},
        {LoopType::Yoyo, 2, 5.f, 0.f},
        {LoopType::Yoyo, 3, 5.f, 10.f},
        {LoopType::Incremental, 3, 15.f, 30.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops);
        float value = -1.f;
        int completed = 0;
        TweenFloat(nullptr, 0.f, 10.f, 1.f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completed; });
        Frames(90);
        EXPECT_NEAR(value, c.atOneAndAHalf, 1e-3f);
        // This is 89 frames for three loops and 29 for two; either way the total stops one frame
        // short of the end.
        Frames(60 * c.loops - 90 - 1);
        EXPECT_EQ(completed, 0);
        Frames(1);
        EXPECT_FLOAT_EQ(value, c.atEnd);
        Frames(60);
        EXPECT_EQ(completed, 1);  // once, after the last loop only
        EXPECT_EQ(TweenCount(), 0);
    }
}

TEST_F(TweenTest, YoyoRunsTheEaseBackwardsOnTheWayBack) {
    float value = 0.f;
    TweenFloat(nullptr, 0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(75);  // a quarter into the way back
    // A quarter of the way back mirrors the forward run at 0.75, which is 0.5625. Easing the
    // return afresh would give 1 - 0.0625 = 0.9375.
    EXPECT_NEAR(value, Evaluate(Ease::InQuad, 0.75f), 1e-4f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int completed = 0;
    Tween tween = TweenScale(transform(), 2.f, 0.3f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(600);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completed, 0);
    // Ten seconds hold 33 whole loops of 0.3 s, so elapsed time adds up across loops and does not
    // restart with them.
    EXPECT_NEAR(tween.Elapsed(), 10.f, 1e-3f);
}

TEST_F(TweenTest, ZeroDurationTweenLandsOnItsEndOnTheNextFrame) {
    float alpha = 0.2f;
    int completed = 0;
    TweenTo<float>(object, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.f, 0.f).OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(alpha, 0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(alpha, 1.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    Time::SetTimeScale(0.f);
    float scaled = 0.f, unscaled = 0.f;
    TweenFloat(nullptr, 0.f, 1.f, 1.f, [&](float v) { scaled = v; });
    Tween fill = TweenFloat(nullptr, 0.f, 1.f, 1.f, [&](float v) { unscaled = v; }).SetUpdate(true).SetDelay(0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(unscaled, 0.f);  // still in its delay, which runs on unscaled time too
    // Two seconds in total, past the 0.5 s delay plus the 1 s run.
    Frames(90);
    EXPECT_FLOAT_EQ(unscaled, 1.f);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_EQ(TweenCount(), 1);
    Time::SetTimeScale(1.f);
    // The held tween gained nothing while time stood still, so it needs its full 60 frames.
    Frames(60);
    EXPECT_FLOAT_EQ(scaled, 1.f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    float value = 0.f;
    Tween tween = TweenFloat(nullptr, 0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Frames(30);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // Long enough to pass the end if the pause did not hold; the remaining half second is played
    // after Play.
    Frames(60);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f);
    tween.Play();
    Frames(30);
    EXPECT_FLOAT_EQ(value, 1.f);
}

}  // namespace
