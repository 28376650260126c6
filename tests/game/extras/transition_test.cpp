/*
 * Checks the full-screen transition that hides and reveals the game. CloseAction covers the screen
 * in sequence: the panel fades in, the logo zooms down to size, then the crack spreads. OpenAction
 * uncovers it with three overlapping tweens, and the end of the logo tween raises the complete
 * event and switches the panel off. The tests add up Run calls to land between the steps, and the
 * last ones drive the panel through UI_Loop and without GameSettings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras_test_fixture.h"
#include "game/core/central.h"
#include "game/core/danfel_event_handler.h"
#include "game/core/ui_loop.h"
#include "game/core/game_settings.h"
#include "game/extras/transition.h"
#include "platform/object/asset.h"
#include "platform/render/screen_transition_effect.h"
#include "platform/ui/image.h"

namespace {

using DanfelHub::Central;

class TransitionTest : public ExtrasTest {
protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        // GameSettings has to be active before AddTransition, because the transition takes its
        // logo sprite from the settings as it wakes.
        SceneObject* settingsObject = Inactive("Settings");
        settings = settingsObject->AddComponent<DF::Core::GameSettings>();
        settings->transitionLogo = AssetLibrary::Current().Create<Sprite>("Logo");
        settingsObject->SetActive(true);
        // Both events go into one list, so the tests check their order as well as their number.
        Central::OnTransectionStart.Add([this] { events.push_back("start"); });
        Central::OnTransectionComplete.Add([this] { events.push_back("complete"); });
    }

    Transition* AddTransition() {
        panelObject = Inactive("TransitionPanel");
        panel = panelObject->AddComponent<Image>();
        logo = SceneObject::Create("Logo", &panelObject->transform())->AddComponent<Image>();
        effect = SceneObject::Create("Crack", &panelObject->transform())->AddComponent<ScreenTransitionEffect>();
        auto* transition = panelObject->AddComponent<Transition>();
        transition->logo = logo;
        transition->transitionEffect = effect;
        panelObject->SetActive(true);
        return transition;
    }

    DF::Core::GameSettings* settings = nullptr;
    SceneObject* panelObject = nullptr;
    Image* panel = nullptr;
    Image* logo = nullptr;
    ScreenTransitionEffect* effect = nullptr;
    std::vector<std::string> events;
};

TEST_F(TransitionTest, TakesTheLogoFromTheGameSettings) {
    AddTransition();
    EXPECT_EQ(logo->sprite(), settings->transitionLogo.get());
}

TEST_F(TransitionTest, CoverFadesThenZoomsTheLogoThenCracks) {
    auto* transition = AddTransition();
    // Despite its name this covers the screen; the start event and the reset of panel, logo and
    // crack happen within the call, before any frame runs.
    transition->CloseAction();
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_FLOAT_EQ(panel->alpha(), 0.f);
    EXPECT_FALSE(logo->enabled());
    EXPECT_FALSE(effect->sceneObject()->activeSelf());

    Run(0.3f);  // fading in
    EXPECT_GT(panel->alpha(), 0.f);
    EXPECT_LT(panel->alpha(), 1.f);
    EXPECT_FALSE(logo->enabled());

    Run(0.2f);  // fade done at 0.4 s: the logo zooms in from 4
    // At 0.5 s the zoom is 0.1 s into its 0.6 s, and in-quart gives (1/6)^4, about 0.0008, so the
    // scale has barely moved from 4.
    EXPECT_FLOAT_EQ(panel->alpha(), 1.f);
    EXPECT_TRUE(logo->enabled());
    EXPECT_GT(logo->transform().localScale().x, 3.f) << "in-quart starts slowly";
    EXPECT_FALSE(effect->sceneObject()->activeSelf());

    // Total 1.1 s: the logo has landed and the crack is 0.1 s old, so it is visible but not yet
    // full.
    Run(0.6f);  // logo in at 1.0 s: the crack spreads
    EXPECT_FLOAT_EQ(logo->transform().localScale().x, 1.f);
    EXPECT_TRUE(effect->sceneObject()->activeSelf());
    EXPECT_LT(effect->factor(), 1.f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(effect->factor(), 1.f);
    EXPECT_TRUE(panelObject->activeSelf());
}

TEST_F(TransitionTest, UncoverRunsItsThreeTweensAndSwitchesItselfOff) {
    auto* transition = AddTransition();
    // Sets the fully covered state by hand, so the uncover is timed from zero without playing the
    // cover first.
    panel->SetAlpha(1.f);
    effect->SetFactor(1.f);
    logo->transform().SetLocalScale(Vec3(1.f));
    transition->OpenAction();

    // Falls in the gap between the end of the crack at 0.4 s and the start of the fade at 0.5 s.
    Run(0.45f);
    EXPECT_FLOAT_EQ(effect->factor(), 0.f) << "the crack closes in 0.4 s";
    EXPECT_FLOAT_EQ(panel->alpha(), 1.f) << "the fade waits 0.5 s";
    EXPECT_TRUE(events.empty());

    Run(0.6f);  // logo out at 1.0 s
    EXPECT_FLOAT_EQ(logo->transform().localScale().x, 5.f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    // Completion hangs on the logo, not on the slower fade, which is only about half done at 1.05
    // s.
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_GT(panel->alpha(), 0.f);

    // The fade must keep running on an inactive object, or the panel would come back partly opaque
    // at its next use.
    Run(0.5f);  // the fade ends at 1.5 s, the panel already off
    EXPECT_FLOAT_EQ(panel->alpha(), 0.f);
}

TEST_F(TransitionTest, CoverThenUncoverAtOnceKeepsThePanelOpaqueForAWhile) {
    auto* transition = AddTransition();
    transition->CloseAction();
    // Both sets of tweens now run together: the cover's fade reaches 1 at 0.4 s, and the uncover's
    // fade takes over at 0.5 s. The samples at 0.42 s and 0.48 s fall between them.
    transition->OpenAction();
    Run(0.42f);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.f);
    Run(0.06f);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.f) << "still opaque just before 0.5 s";
    Run(1.1f);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TransitionTest, MenuRingPlaysItAsItsTransitionPanel) {
    AddTransition();
    // Switched off so that the ring, not the fixture, has to bring the panel up when the event
    // arrives.
    panelObject->SetActive(false);
    auto* ring = SceneObject::Create("Loop")->AddComponent<DF::Loader::UI_Loop>();
    ring->transitionPanel = panelObject;
    DF::Handlers::DanfelEventHandler::OnShowTransition.Raise(true);
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // Lets the whole cover finish before the uncover is requested, so the two do not overlap here.
    Run(1.5f);
    EXPECT_FLOAT_EQ(effect->factor(), 1.f);
    DF::Handlers::DanfelEventHandler::OnShowTransition.Raise(false);
    Run(1.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "TRANSITION PANEL BULUNAMADI"));
}

TEST_F(TransitionTest, MissingSettingsIsReported) {
    // SetUp has registered an instance, so it is removed before the transition wakes and looks for
    // it.
    DF::Core::GameSettings::Instance.Reset();
    AddTransition();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no GameSettings"));
}

}  // namespace
