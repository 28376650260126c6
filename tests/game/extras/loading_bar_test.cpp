/*
 * Raises OnLoading and follows LoadingBar along a fixed timeline: the bar fills in 2.5 s, then the
 * text and bar frame disappear. With a transition, the logo then zooms in, the game is uncovered
 * and the loading screen closes itself; without one, everything stops at the full bar. The tests
 * advance the clock with Run, so each check depends on the time added up by the calls before it.
 */
#include <gtest/gtest.h>

#include "extras_test_fixture.h"
#include "game/core/danfel_event_handler.h"
#include "game/extras/loading_bar.h"
#include "game/extras/transition.h"
#include "platform/loop/time.h"
#include "platform/render/screen_transition_effect.h"
#include "platform/ui/image.h"

namespace {

using DF::Handlers::DanfelEventHandler;

class LoadingBarTest : public ExtrasTest {
protected:
    // Loop root > loading screen > (transition panel, bar frame > bar, text).
    void Build(bool useTransition) {
        SceneObject* root = RingRoot(useTransition);
        // The screen stays inactive until every reference below is set, so the components first
        // become active with their fields filled in.
        screen = Inactive("Loading", &root->transform());
        SceneObject* transitionObject = SceneObject::Create("Transition", &screen->transform());
        // Switched off on its own, not just through its parent, so the first test can tell that
        // the loading screen switched it on.
        transitionObject->SetActive(false);
        panel = transitionObject->AddComponent<Image>();
        logo = SceneObject::Create("Logo", &transitionObject->transform())->AddComponent<Image>();
        effect = SceneObject::Create("Crack", &transitionObject->transform())->AddComponent<ScreenTransitionEffect>();
        transition = transitionObject->AddComponent<Transition>();
        transition->logo = logo;
        transition->transitionEffect = effect;
        frame = SceneObject::Create("BarFrame", &screen->transform());
        bar = SceneObject::Create("Bar", &frame->transform())->AddComponent<Image>();
        bar->SetFillAmount(0.f);
        text = SceneObject::Create("LoadingText", &screen->transform());
        title = SceneObject::Create("Title", &screen->transform());
        auto* loading = screen->AddComponent<LoadingBar>();
        loading->loadingBar = bar;
        loading->loadingText = text;
        loading->titleLogo = title;
        screen->SetActive(true);
    }

    SceneObject* screen = nullptr;
    SceneObject* frame = nullptr;
    SceneObject* text = nullptr;
    SceneObject* title = nullptr;
    Image* bar = nullptr;
    Image* panel = nullptr;
    Image* logo = nullptr;
    ScreenTransitionEffect* effect = nullptr;
    Transition* transition = nullptr;
};

TEST_F(LoadingBarTest, SwitchesOnItsTransitionPanelAtCreation) {
    Build(true);
    EXPECT_TRUE(transition->sceneObject()->activeSelf());
}

TEST_F(LoadingBarTest, WithTransitionFillsThenZoomsThenUncoversThenCloses) {
    Build(true);
    DanfelEventHandler::OnLoading.Raise();
    // Half of the 2.5 s fill: out-quad gives 1 - 0.5 * 0.5 = 0.75, which lies between the two
    // bounds.
    Run(1.25f);
    EXPECT_GT(bar->fillAmount(), 0.5f) << "out-quad is past half at half time";
    EXPECT_LT(bar->fillAmount(), 1.f);
    EXPECT_TRUE(text->activeSelf());

    Run(1.3f);  // full at 2.5 s: the logo zooms in
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
    EXPECT_FALSE(text->activeSelf());
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_TRUE(logo->enabled());
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(title->activeSelf()) << "the name stays on the covered screen";

    // 1.25 + 1.3 + 1.4 = 3.95 s, just after the uncover begins, so the logo has not yet grown to
    // its final scale of 5.
    Run(1.4f);  // 3.9 s: the uncover starts
    EXPECT_TRUE(effect->sceneObject()->activeSelf());
    EXPECT_FALSE(title->activeSelf()) << "the name goes as the game is uncovered";
    EXPECT_LT(logo->transform().localScale().x, 5.f);
    Run(1.1f);  // 5.0 s: logo out done, the transition panel is off
    EXPECT_FALSE(transition->sceneObject()->activeSelf());
    EXPECT_TRUE(screen->activeSelf());
    Run(0.4f);  // 5.4 s: the loading screen closes
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(LoadingBarTest, WithoutTransitionStopsWhenTheBarIsFull) {
    Build(false);
    DanfelEventHandler::OnLoading.Raise();
    Run(2.6f);
    EXPECT_FALSE(text->activeSelf());
    EXPECT_FALSE(frame->activeSelf());
    // Brings the total to 7.6 s, well past the 5.4 s at which the version with a transition closes
    // the screen, so a late start would show up here.
    Run(5.f);
    EXPECT_FLOAT_EQ(logo->transform().localScale().x, 1.f) << "the logo never zooms";
    EXPECT_FLOAT_EQ(effect->factor(), 0.f);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(transition->sceneObject()->activeSelf());
}

TEST_F(LoadingBarTest, FillsEvenWhileTheGameIsPaused) {
    Build(false);
    // A scale of 0 stops scaled time, so the bar can only fill if its tween runs on unscaled time.
    Time::SetTimeScale(0.f);
    DanfelEventHandler::OnLoading.Raise();
    Run(2.6f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
    // The scale is global, so it is put back for whatever runs next; a failed EXPECT above does
    // not skip this line.
    Time::SetTimeScale(1.f);
}

}  // namespace
