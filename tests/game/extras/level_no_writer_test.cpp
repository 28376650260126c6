/*
 * Checks the level label for each combination of the writer's two options, and the error logged
 * when the object has no label.
 */
#include <gtest/gtest.h>

#include "extras_test_fixture.h"
#include "game/core/game_prefs.h"
#include "game/extras/level_no_writer.h"
#include "platform/ui/text.h"

namespace {

class LevelNoWriterTest : public ExtrasTest {};

// The stored level counts from 0, so 4 reads "Level 5". negativeOne takes the added one off again,
// giving 4, and withoutLevelText leaves the bare number.
TEST_F(LevelNoWriterTest, WritesTheLevelNumberAsConfigured) {
    struct Case {
        int storedLevel;
        bool negativeOne, withoutLevelText;
        const char* text;
    };
    const Case cases[] = {
        {0, false, false, "Level 1"},
        {4, false, false, "Level 5"},
        {4, true, false, "Level 4"},
        {4, true, true, "4"},
        {0, true, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DF::Core::GamePrefs::SetLevelNo(c.storedLevel);
        SceneObject* o = Inactive("LevelNo");
        auto* label = o->AddComponent<Text>();
        auto* writer = o->AddComponent<LevelNoWriter>();
        writer->negativeOne = c.negativeOne;
        writer->withoutLevelText = c.withoutLevelText;
        o->SetActive(true);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(writer->localLevelNo, c.storedLevel + 1 - (c.negativeOne ? 1 : 0));
    }
}

TEST_F(LevelNoWriterTest, MissingLabelIsReported) {
    // The object is active, so creation runs as soon as the component is added and finds no Text.
    SceneObject::Create("LevelNo")->AddComponent<LevelNoWriter>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no text label"));
}

}  // namespace
