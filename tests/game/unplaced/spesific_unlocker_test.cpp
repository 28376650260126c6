/*
 * Checks an unlocker that shows or hides one object by level number whenever RunExtension is
 * called. In per-level mode the object is active on multiples of the period; list mode and a
 * period of zero leave its state alone.
 */
#include <gtest/gtest.h>

#include "../extras/extras_test_fixture.h"
#include "game/core/game_prefs.h"
#include "game/unplaced/spesific_unlocker.h"

namespace {

class SpesificUnlockerTest : public ExtrasTest {};

TEST_F(SpesificUnlockerTest, ShowsTheObjectOnEveryFifthLevelOnly) {
    auto* unlocker = SceneObject::Create("Unlocker")->AddComponent<SpesificUnlocker>();
    SceneObject* gift = SceneObject::Create("Gift");
    unlocker->unlockableObject = gift;
    unlocker->unlockPerLevel = 5;
    // Sixteen levels cover the unlocks at 5, 10 and 15 and the return to locked after each.
    for (int level = 1; level <= 16; ++level) {
        SCOPED_TRACE(level);
        DF::Core::GamePrefs::SetLevelNo(level - 1);  // the stored number is zero-based
        // Emptied so that the count of one below belongs to this call.
        log.Clear();
        unlocker->RunExtension();
        bool expected = level % 5 == 0;
        EXPECT_EQ(gift->activeSelf(), expected);
        EXPECT_TRUE(log.Contains(LogLevel::Error, expected ? "UNLOCKED" : "LOCKED"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST_F(SpesificUnlockerTest, ListModeAndBadPeriodLeaveTheObjectAlone) {
    auto* unlocker = SceneObject::Create("Unlocker")->AddComponent<SpesificUnlocker>();
    SceneObject* gift = SceneObject::Create("Gift");
    gift->SetActive(false);
    unlocker->unlockableObject = gift;
    unlocker->_unlockMode = UnlockMode::ViaList;
    // A period of 1 would show the object on every level, so its staying off proves that list mode
    // skips the period.
    unlocker->unlockPerLevel = 1;
    unlocker->RunExtension();
    EXPECT_FALSE(gift->activeSelf());
    EXPECT_TRUE(log.lines().empty());

    unlocker->_unlockMode = UnlockMode::PerLevel;
    unlocker->unlockPerLevel = 0;
    unlocker->RunExtension();
    EXPECT_FALSE(gift->activeSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "positive unlockPerLevel"));
}

}  // namespace
