/*
 * Checks the button that opens the settings panel and the separate button that closes it. Opening
 * hides the tap-to-play object and the in-game overlay, closing brings them back, and each action
 * raises its own event and plays a haptic. The click handlers are attached on the first frame, so
 * a frame must run before clicking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras_test_fixture.h"
#include "game/extras/ui_toggle.h"
#include "platform/haptics/haptics.h"
#include "platform/object/lifetime.h"

namespace {

class UIToggleTest : public ExtrasTest {};

TEST_F(UIToggleTest, OpensAndClosesTheSettingsPanel) {
    SceneObject* o = Inactive("SettingsButton");
    auto* toggleButton = o->AddComponent<Button>();
    auto* toggle = o->AddComponent<UIToggle>();
    SceneObject* settingsPanel = SceneObject::Create("SettingsPanel");
    settingsPanel->SetActive(false);
    SceneObject* tapToPlay = SceneObject::Create("TapToPlay");
    SceneObject* overlay = SceneObject::Create("InGame");
    Button* closeButton = AddButton("Close", nullptr);
    toggle->settingsPanel = settingsPanel;
    toggle->closeButton = closeButton;
    toggle->_tapToPlay = tapToPlay;
    toggle->SetInGameUI(overlay);
    std::vector<std::string> events;
    toggle->OnOpenSettingsPanel.Add([&] { events.push_back("open"); });
    toggle->OnCloseSettingsPanel.Add([&] { events.push_back("close"); });
    o->SetActive(true);
    // The field was never assigned: the toggle picks up the Button on its own object.
    EXPECT_EQ(toggle->toggleButton.get(), toggleButton);
    engine.RunFrames(1);  // the buttons are wired on the first frame

    Click(toggleButton);
    EXPECT_TRUE(settingsPanel->activeSelf());
    EXPECT_FALSE(tapToPlay->activeSelf());
    EXPECT_FALSE(overlay->activeSelf());
    Click(closeButton);
    EXPECT_FALSE(settingsPanel->activeSelf());
    EXPECT_TRUE(tapToPlay->activeSelf());
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(Haptics::PlayedNames(), (std::vector<std::string>{"Selection", "Selection"}));
}

TEST_F(UIToggleTest, ADestroyedToggleLeavesTheCloseButtonHarmless) {
    auto* toggle = SceneObject::Create("SettingsButton")->AddComponent<UIToggle>();
    // Created outside the toggle's object, so it outlives the toggle and could be left holding its
    // handler.
    Button* closeButton = AddButton("Close", nullptr);
    toggle->closeButton = closeButton;
    engine.RunFrames(1);
    EXPECT_EQ(closeButton->onClick.Count(), 1u);
    Destroy(toggle->sceneObject());
    // The frame lets the destruction take effect, during which the toggle removes its handler.
    engine.RunFrames(1);
    EXPECT_EQ(closeButton->onClick.Count(), 0u);
    // Has no expectation of its own: the click only has to pass without reaching the destroyed
    // toggle.
    Click(closeButton);
}

}  // namespace
