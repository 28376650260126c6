/*
 * Checks what ends a tween before its time: a kill through its handle, a kill by target, the death
 * of the target and the end of the engine. A test starts tweens, steps frames of 1/60 s, ends
 * them, then usually runs on past the natural end to show that nothing more happens. Callbacks
 * count into locals captured by reference, so those locals must outlive the frames that run. The
 * flag given to Kill or KillTweens decides between stopping in place and jumping to the end with
 * OnComplete.
 */
#include <memory>

#include "platform/object/lifetime.h"
#include "tween_fixture.h"

namespace {

TEST_F(TweenTest, KillStopsWhereItStandsWithoutCompleting) {
    int updates = 0, completed = 0;
    Tween tween = TweenLocalMoveX(transform(), 6.f, 1.f)
                      .SetEase(Ease::Linear)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completed; });
    // Thirty frames are 0.5 s, half of a linear 1 s move to 6, which gives the 3 expected below.
    Frames(30);
    tween.Kill();
    // Goes past the 1 s mark, so a tween that kept running behind its dead handle would show up in
    // the counters.
    Frames(60);
    EXPECT_NEAR(transform().localPosition().x, 3.f, 1e-4f);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TweenCount(), 0);
    // A dead handle stays safe to use.
    tween.SetEase(Ease::InBack).SetLoops(3).OnComplete([&] { ++completed; });
    tween.Kill(true);
    tween.Play();
    Frames(60);
    EXPECT_EQ(completed, 0);
    // A handle that was never given a tween takes the same calls as a dead one.
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsOnCompleteOnce) {
    transform().SetLocalPosition(Vec3(1, 0, 0));
    int completed = 0;
    // Still in its delay: the start is read, then the end is written.
    Tween move = TweenLocalMove(transform(), Vec3(2, 0, 0), 1.f).SetRelative().SetDelay(1.f).OnComplete([&] { ++completed; });
    Frames(10);
    move.Kill(true);
    // The start of 1 plus the relative 2 makes 3.
    EXPECT_EQ(transform().localPosition(), Vec3(3, 0, 0));
    EXPECT_EQ(completed, 1);
    move.Kill(true);
    // Two seconds cover the 1 s delay and the 1 s move, so a tween still alive would complete a
    // second time here.
    Frames(120);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(transform().localPosition(), Vec3(3, 0, 0));

    // Completing a yoyo of two loops ends where it began.
    float value = 0.f;
    Tween yoyo = TweenFloat(nullptr, 0.f, 5.f, 1.f, [&](float v) { value = v; }).SetLoops(2, LoopType::Yoyo);
    // A third into the first loop the value is well above 0, so the 0 below has to be written by
    // the kill.
    Frames(20);
    yoyo.Kill(true);
    EXPECT_FLOAT_EQ(value, 0.f);
}

TEST_F(TweenTest, KillTweensKillsOnlyThatTargetsTweens) {
    SceneObject* other = SceneObject::Create("other");
    int completed = 0;
    TweenScale(transform(), 3.f, 1.f).OnComplete([&] { ++completed; });
    TweenLocalMoveY(transform(), 3.f, 1.f).OnComplete([&] { ++completed; });
    Tween untouched = TweenScale(other->transform(), 3.f, 1.f);
    EXPECT_EQ(TweenCount(&transform()), 2);
    // No frame has run yet, so the end values checked below come from the kill alone. The result
    // counts the tweens it ended: 2 here, 0 on the repeat.
    EXPECT_EQ(KillTweens(&transform(), true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(transform().localScale(), Vec3(3.f));
    EXPECT_FLOAT_EQ(transform().localPosition().y, 3.f);
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_EQ(TweenCount(), 1);
    EXPECT_EQ(KillTweens(&transform()), 0);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    int updates = 0, completed = 0;
    Tween tween = TweenMove(transform(), Vec3(5, 0, 0), 1.f)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completed; });
    // A value tween bound to the object dies with it too.
    int setterCalls = 0;
    TweenFloat(object, 0.f, 1.f, 1.f, [&](float) { ++setterCalls; });
    Frames(10);
    EXPECT_EQ(TweenCount(), 2);
    Destroy(object);
    Frames(1);  // destroyed at the end of this frame
    // Sampled after the destroying frame, because updates may still run in that frame before the
    // object goes.
    int updatesBefore = updates, setterBefore = setterCalls;
    Frames(120);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(setterCalls, setterBefore);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenCount(), 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tween.target(), nullptr);
    tween.Kill(true);  // no call into the dead object
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillingItselfFromItsOwnCallbacksIsSafe) {
    // Declared before the tween so that the callback can refer to it; the assignment is done
    // before a frame first runs the callback.
    Tween selfKill;
    int updates = 0;
    selfKill = TweenLocalMoveX(transform(), 1.f, 1.f).OnUpdate([&] {
        if (++updates == 5) selfKill.Kill();
    });
    Tween selfComplete;
    int completed = 0;
    float value = 0.f;
    // The first update asks for completion, which writes 8 and calls OnComplete, which asks again.
    // Honouring the nested request would count twice or recurse.
    selfComplete = TweenFloat(nullptr, 0.f, 8.f, 1.f, [&](float v) { value = v; }).OnUpdate([&] { selfComplete.Kill(true); });
    selfComplete.OnComplete([&] {
        ++completed;
        selfComplete.Kill(true);  // already completing: nothing more
    });
    // Half a second is too short for either 1 s tween to end by itself, so the results come from
    // the kills.
    Frames(30);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(value, 8.f);
    EXPECT_EQ(TweenCount(), 0);
}

TEST_F(TweenTest, TweensStartedAndKilledInsideCallbacksBehave) {
    SceneObject* other = SceneObject::Create("other");
    std::vector<std::string> order;
    Tween victim = TweenScale(other->transform(), 2.f, 1.f).OnComplete([&] { order.push_back("victim"); });
    // Ends on frame 30, when the 1 s scale tween is only halfway. Its callback kills one tween and
    // starts another while the frame is still in progress.
    TweenLocalMoveX(transform(), 1.f, 0.5f).OnComplete([&] {
        order.push_back("first");
        KillTweens(&other->transform(), true);
        // A chained tween, as the game strings steps together.
        TweenLocalMoveX(transform(), 0.f, 0.5f).OnComplete([&] { order.push_back("second"); });
    });
    Frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "victim"}));
    EXPECT_EQ(other->transform().localScale(), Vec3(2.f));
    EXPECT_FLOAT_EQ(transform().localPosition().x, 1.f);  // the chained tween starts next frame
    EXPECT_EQ(TweenCount(), 1);
    Frames(30);
    EXPECT_EQ(order.back(), "second");
    EXPECT_FLOAT_EQ(transform().localPosition().x, 0.f);
}

TEST(TweenEngine, HandlesOutliveTheEngine) {
    Tween tween;
    int completed = 0;
    {
        // The inner scope destroys the engine while the handle lives on outside it.
        Engine engine;
        SceneObject* o = SceneObject::Create("o");
        tween = TweenScale(o->transform(), 2.f, 1.f).OnComplete([&] { ++completed; });
        engine.RunFrames(3);
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);
    EXPECT_EQ(completed, 0);
}

}  // namespace
