/*
 * Checks that "Level" plus a number, in either case and spaced or not, reads as "Level N", while
 * "Kitchen", "Level0" and a seven-digit number stay unchanged.
 */
#include <gtest/gtest.h>

#include "game/map/level_popup_title.h"

TEST(LevelPopupTitle, ALevelsNameReadsAsItsNumber) {
    struct Case { const char* name; const char* title; };
    for (auto c : {Case{"Level1", "Level 1"}, Case{"level12", "Level 12"}, Case{"Level 3", "Level 3"},
                   Case{"Kitchen", "Kitchen"}, Case{"", ""},
                   Case{"Level0", "Level0"}, Case{"Level1234567", "Level1234567"}})
        EXPECT_EQ(LevelPopupTitle::TitleOf(c.name), c.title) << c.name;
}
