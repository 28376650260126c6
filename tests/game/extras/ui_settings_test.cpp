/*
 * Checks the sound and haptic switches of the settings panel, where a stored 0 means on and any
 * other value means off. Enabling the panel picks each sprite from GamePrefs; a click flips the
 * stored value, applies it to AudioListener or Haptics and swaps the sprite.
 */
#include <gtest/gtest.h>

#include "extras_test_fixture.h"
#include "game/core/game_prefs.h"
#include "game/extras/ui_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/haptics/haptics.h"
#include "platform/object/asset.h"
#include "platform/ui/image.h"

namespace {

using DF::Core::GamePrefs;

class UISettingsTest : public ExtrasTest {
protected:
    // Set the GamePrefs values before calling this, since the sprites are chosen when the last
    // line activates the panel. Each Image sits on the same object as its button.
    void Build() {
        SceneObject* o = Inactive("Settings");
        haptic = AddButton("Haptic", &o->transform());
        sound = AddButton("Sound", &o->transform());
        hapticImage = haptic->sceneObject()->AddComponent<Image>();
        soundImage = sound->sceneObject()->AddComponent<Image>();
        auto& assets = AssetLibrary::Current();
        settings = o->AddComponent<UISettings>();
        settings->hapticButton = haptic;
        settings->soundButton = sound;
        settings->hapticOpenSprite = assets.Create<Sprite>("HapticOn");
        settings->hapticCloseSprite = assets.Create<Sprite>("HapticOff");
        settings->soundOpenSprite = assets.Create<Sprite>("SoundOn");
        settings->soundCloseSprite = assets.Create<Sprite>("SoundOff");
        o->SetActive(true);
    }

    UISettings* settings = nullptr;
    Button* haptic = nullptr;
    Button* sound = nullptr;
    Image* hapticImage = nullptr;
    Image* soundImage = nullptr;
};

TEST_F(UISettingsTest, ShowsTheStoredSwitchesWhenEnabled) {
    // Opposite values for the two switches, so a mix-up of keys or images would show: 1 is sound
    // off, 0 is haptics on.
    GamePrefs::SetSoundStatus(1);
    GamePrefs::SetHapticStatus(0);
    Build();
    EXPECT_EQ(soundImage->sprite(), settings->soundCloseSprite.get());
    EXPECT_EQ(hapticImage->sprite(), settings->hapticOpenSprite.get());
}

TEST_F(UISettingsTest, SoundSwitchTogglesStoresAppliesAndComesBack) {
    // Starts from the default of 0, so the first click turns sound off and pauses the listener,
    // and the second undoes both.
    Build();
    Click(sound);
    EXPECT_EQ(GamePrefs::SoundStatus(), 1);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_EQ(soundImage->sprite(), settings->soundCloseSprite.get());
    Click(sound);
    EXPECT_EQ(GamePrefs::SoundStatus(), 0);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(soundImage->sprite(), settings->soundOpenSprite.get());
}

TEST_F(UISettingsTest, HapticSwitchTogglesStoresAndApplies) {
    Build();
    Click(haptic);
    EXPECT_EQ(GamePrefs::HapticStatus(), 1);
    // The live flag is the inverse of the stored one: status 1 means haptics disabled.
    EXPECT_FALSE(Haptics::enabled());
    EXPECT_EQ(hapticImage->sprite(), settings->hapticCloseSprite.get());
    EXPECT_EQ(GamePrefs::SoundStatus(), 0) << "the other switch stays";
    Click(haptic);
    EXPECT_EQ(GamePrefs::HapticStatus(), 0);
    EXPECT_TRUE(Haptics::enabled());
    EXPECT_EQ(hapticImage->sprite(), settings->hapticOpenSprite.get());
}

TEST_F(UISettingsTest, AnyNonZeroStoredValueCountsAsOffAndFlipsToOn) {
    // Flipping has to test for zero; computing 1 - 7 would store -6, which still counts as off.
    GamePrefs::SetSoundStatus(7);
    Build();
    EXPECT_EQ(soundImage->sprite(), settings->soundCloseSprite.get());
    Click(sound);
    EXPECT_EQ(GamePrefs::SoundStatus(), 0);
}

TEST_F(UISettingsTest, ReEnablingKeepsOneHandlerPerButton) {
    Build();
    // A second handler on a button would flip the value twice per click and leave the switch where
    // it was, so the off and on cycle must not add one.
    settings->sceneObject()->SetActive(false);
    settings->sceneObject()->SetActive(true);
    EXPECT_EQ(sound->onClick.Count(), 1u);
    EXPECT_EQ(haptic->onClick.Count(), 1u);
}

}  // namespace
