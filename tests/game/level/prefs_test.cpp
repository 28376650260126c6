/*
 * Checks that the listed Prefs accessors read and write plain integers under their own keys in the
 * shared SettingsStore. One table of keys, accessors and defaults drives the first two tests,
 * which compare what Prefs returns with what the store holds; the other two cover reopening the
 * store's file and a negative level. The fixture empties the store before each test, since all of
 * them use the same instance.
 */
#include "game/level/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/store/settings_store.h"

namespace {

class PrefsTest : public testing::Test {
protected:
    void SetUp() override { SettingsStore::Instance().DeleteAll(); }
};

struct Case {
    const char* key;
    int (*get)();
    void (*set)(int);
    int freshValue;
};
const Case kCases[] = {
    {"CurrentLevel", &Prefs::CurrentLevel, &Prefs::SetCurrentLevel, 0},
    {"LevelTutorial", &Prefs::LevelTutorial, &Prefs::SetLevelTutorial, 1},
    {"UndoButtonTutorial", &Prefs::UndoButtonTutorial, &Prefs::SetUndoButtonTutorial, 0},
    {"RipTapeTutorial", &Prefs::RipTapeTutorial, &Prefs::SetRipTapeTutorial, 0},
    {"StencilTutorial", &Prefs::StencilTutorial, &Prefs::SetStencilTutorial, 0},
    {"PopupTutorial", &Prefs::PopupTutorial, &Prefs::SetPopupTutorial, 0},
};

TEST_F(PrefsTest, FreshInstallReadsTheDefaults) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.get(), c.freshValue);
        // Reading a default must not store it, so the key is still absent after the getter ran.
        EXPECT_FALSE(SettingsStore::Instance().HasKey(c.key));
    }
}

TEST_F(PrefsTest, EachPropertyWritesItsOwnKeyUnchanged) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        // Drops the previous row's value, so the inner loop can expect defaults from the other
        // keys.
        SettingsStore::Instance().DeleteAll();
        c.set(7);
        EXPECT_EQ(SettingsStore::Instance().GetInt(c.key), 7);
        EXPECT_EQ(c.get(), 7);
        // Nothing is cached: a value written straight to the store is read.
        SettingsStore::Instance().SetInt(c.key, 1 - c.freshValue);
        // Gives 0 for LevelTutorial and 1 for the rest, so neither a stale 7 nor the default
        // passes.
        EXPECT_EQ(c.get(), 1 - c.freshValue);
        for (const Case& other : kCases) {
            if (&other != &c) { EXPECT_EQ(other.get(), other.freshValue) << other.key; }
        }
    }
}

TEST_F(PrefsTest, FlagsSurviveARestart) {
    auto file = std::filesystem::path(testing::TempDir()) / "tapepaint_prefs_test" / "settings.db";
    std::filesystem::remove_all(file.parent_path());
    ASSERT_TRUE(SettingsStore::Instance().Open(file));
    // Both values are the opposite of their defaults, so losing them on reopening would show.
    Prefs::SetLevelTutorial(0);
    Prefs::SetStencilTutorial(1);
    SettingsStore::Instance().Close();

    ASSERT_TRUE(SettingsStore::Instance().Open(file));
    EXPECT_EQ(Prefs::LevelTutorial(), 0);
    EXPECT_EQ(Prefs::StencilTutorial(), 1);
    EXPECT_EQ(Prefs::UndoButtonTutorial(), 0);
    SettingsStore::Instance().Close();
    std::filesystem::remove_all(file.parent_path());
}

TEST_F(PrefsTest, CurrentLevelIsStoredAsItComesEvenBelowZero) {
    Prefs::SetCurrentLevel(0);
    Prefs::SetCurrentLevel(Prefs::CurrentLevel() - 1);
    EXPECT_EQ(Prefs::CurrentLevel(), -1);
    // The fallback 99 tells a stored -1 from a missing key.
    EXPECT_EQ(SettingsStore::Instance().GetInt("CurrentLevel", 99), -1);
}

}  // namespace
