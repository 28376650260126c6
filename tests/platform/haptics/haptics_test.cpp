/*
 * Checks that haptic presets are recorded and announced in the order played, that the switch
 * silences both, and that a new engine starts with the switch on and nothing recorded. The switch
 * and the record are reached through static calls, so the tests create an Engine before using
 * them.
 */
#include <gtest/gtest.h>

#include "platform/haptics/haptic_receiver.h"
#include "platform/haptics/haptics.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"

TEST(Haptics, PlayedPresetsKeepTheirOrderAndAreRaised) {
    Engine engine;
    std::vector<HapticPreset> raised;
    Haptics::OnPlayed.Add([&](HapticPreset p) { raised.push_back(p); });
    Haptics::Play(HapticPreset::Selection);
    Haptics::Play(HapticPreset::MediumImpact);
    Haptics::Play(HapticPreset::Selection);
    Haptics::Play(HapticPreset::Success);
    // Selection appears twice on purpose: repeats are kept, neither merged nor dropped.
    std::vector<HapticPreset> want{HapticPreset::Selection, HapticPreset::MediumImpact, HapticPreset::Selection,
                                   HapticPreset::Success};
    EXPECT_EQ(Haptics::Played(), want);
    EXPECT_EQ(raised, want);
    EXPECT_EQ(Haptics::PlayedNames(), (std::vector<std::string>{"Selection", "MediumImpact", "Selection", "Success"}));
}

TEST(Haptics, SwitchedOffNothingIsPlayedOrRecorded) {
    Engine engine;
    int raised = 0;
    Haptics::OnPlayed.Add([&](HapticPreset) { ++raised; });
    Haptics::Play(HapticPreset::Failure);
    Haptics::SetEnabled(false);
    EXPECT_FALSE(Haptics::enabled());
    Haptics::Play(HapticPreset::HeavyImpact);
    Haptics::Play(HapticPreset::Selection);
    // The preset played before the switch-off stays in the record; turning haptics off stops new
    // entries without clearing old ones. The same entry is still there after switching on again.
    EXPECT_EQ(Haptics::Played(), std::vector<HapticPreset>{HapticPreset::Failure});
    EXPECT_EQ(raised, 1);
    Haptics::SetEnabled(true);
    Haptics::Play(HapticPreset::Warning);
    EXPECT_EQ(Haptics::Played(), (std::vector<HapticPreset>{HapticPreset::Failure, HapticPreset::Warning}));
}

TEST(Haptics, EachEngineStartsOnAndEmpty) {
    {
        // The inner scope destroys the first engine while haptics are off, so the second one would
        // show any state left behind.
        Engine engine;
        Haptics::SetEnabled(false);
        Haptics::Play(HapticPreset::Success);
    }
    Engine engine;
    EXPECT_TRUE(Haptics::enabled());
    EXPECT_TRUE(Haptics::Played().empty());
}

TEST(Haptics, ReceiverPassesItsSwitchOn) {
    Engine engine;
    auto* object = SceneObject::Create("Haptics");
    // Kept inactive until the field is set, because the receiver passes its switch on when it is
    // activated. Later changes go through SetHapticsEnabled, which acts at once.
    object->SetActive(false);
    auto* receiver = object->AddComponent<HapticReceiver>();
    receiver->_hapticsEnabled = false;
    object->SetActive(true);
    EXPECT_FALSE(Haptics::enabled());
    receiver->SetHapticsEnabled(true);
    EXPECT_TRUE(Haptics::enabled());
}

TEST(HapticPreset, Names) {
    struct Case { HapticPreset p; const char* name; };
    // The names are compared as exact text, as PlayedNames reports presets by name.
    for (auto c : {Case{HapticPreset::Success, "Success"}, Case{HapticPreset::Failure, "Failure"},
                   Case{HapticPreset::Warning, "Warning"}, Case{HapticPreset::Selection, "Selection"},
                   Case{HapticPreset::LightImpact, "LightImpact"}, Case{HapticPreset::SoftImpact, "SoftImpact"},
                   Case{HapticPreset::MediumImpact, "MediumImpact"}, Case{HapticPreset::HeavyImpact, "HeavyImpact"}})
        EXPECT_EQ(HapticPresetName(c.p), c.name);
}
