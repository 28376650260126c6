/*
 * Covers the row of seven level boxes shown after a win: the numbers written when it appears, the
 * slide started by OnLevelCompleteAnimation and the reset when it is hidden. AddRow gives every
 * box its own place and look, so the tests can tell whose values a box has taken over. The row
 * must be switched on before the event is raised, because it subscribes on showing and
 * unsubscribes on hiding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras_test_fixture.h"
#include "game/core/game_prefs.h"
#include "game/extras/level_complete_show.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

class LevelCompleteShowTest : public ExtrasTest {
protected:
    // Seven boxes in a row, 100 apart, each with its own look.
    LevelCompleteShow* AddRow() {
        row = Inactive("Row");
        auto* show = row->AddComponent<LevelCompleteShow>();
        for (int i = 0; i < LevelCompleteShow::kBoxCount; ++i) {
            SceneObject* box = SceneObject::Create("Box" + std::to_string(i), &row->transform());
            box->transform().SetPosition(Vec3(100.f * i, 0.f, 0.f));
            // Only box 3 is larger, so after the slide the 1.5 scale must turn up on box 4.
            box->transform().SetLocalScale(Vec3(i == 3 ? 1.5f : 1.f));
            auto* image = box->AddComponent<Image>();
            image->SetAlpha(0.1f * (i + 1));
            auto* label = SceneObject::Create("Label", &box->transform())->AddComponent<Text>();
            label->SetText("box" + std::to_string(i));
            label->SetColor(Color(0.1f * i, 0.f, 0.f, 0.5f + 0.05f * i));
            boxes.push_back(box);
            labels.push_back(label);
            show->textsList.push_back(label);
        }
        return show;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto* l : labels) out.push_back(l->text());
        return out;
    }

    SceneObject* row = nullptr;
    std::vector<SceneObject*> boxes;
    std::vector<Text*> labels;
};

// Box i shows storedLevel + i - 3, and box 3 keeps its own text. For a stored 9 that gives 6, 7,
// 8, then 10, 11, 12. Boxes 1 and 2 turn blank when the result is below 1: a stored 2 gives 0 for
// box 1 and 1 for box 2.
TEST_F(LevelCompleteShowTest, WritesTheNumbersAroundTheNextLevel) {
    struct Case {
        int storedLevel;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        // First win: L = 2; boxes 1 and 2 blank, box 0 never blanked.
        {1, {"-2", " ", " ", "box3", "2", "3", "4"}},
        {2, {"-1", " ", "1", "box3", "3", "4", "5"}},
        {3, {"0", "1", "2", "box3", "4", "5", "6"}},
        {9, {"6", "7", "8", "box3", "10", "11", "12"}},
        // At the top of the range the numbers stop there rather than wrap.
        {2147483646, {"2147483643", "2147483644", "2147483645", "box3", "2147483647", "2147483647", "2147483647"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedLevel);
        // AddRow appends to both vectors, so the boxes of the previous case must be dropped or
        // Texts would return those as well.
        boxes.clear();
        labels.clear();
        DF::Core::GamePrefs::SetLevelNo(c.storedLevel);
        AddRow();
        row->SetActive(true);
        EXPECT_EQ(Texts(), c.texts);
    }
}

TEST_F(LevelCompleteShowTest, AnimationShiftsEachBoxOntoItsLeftNeighbourAndDisableRestores) {
    AddRow();
    row->SetActive(true);
    ASSERT_EQ(LevelCompleteShow::OnLevelCompleteAnimation.Count(), 1u);

    LevelCompleteShow::OnLevelCompleteAnimation.Raise();
    // Halfway through, box 4 must lie between its own place at 400 and its neighbour's at 300,
    // which shows a gradual slide and not a jump.
    Run(0.5f);
    EXPECT_GT(boxes[4]->transform().position().x, 300.f);
    EXPECT_LT(boxes[4]->transform().position().x, 400.f);
    Run(0.6f);
    for (int i = 1; i < LevelCompleteShow::kBoxCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(boxes[i]->transform().position().x, 100.f * (i - 1), 1e-3f);
        EXPECT_NEAR(boxes[i]->transform().localScale().x, i - 1 == 3 ? 1.5f : 1.f, 1e-4f);
        // Box i started with alpha 0.1 * (i + 1), so its left neighbour's value is 0.1 * i; box 4
        // goes from 0.5 to 0.4.
        EXPECT_NEAR(boxes[i]->GetComponent<Image>()->alpha(), 0.1f * i, 1e-4f);
        EXPECT_NEAR(labels[i]->color().r, 0.1f * (i - 1), 1e-4f);
        EXPECT_NEAR(labels[i]->alpha(), 0.5f + 0.05f * (i - 1), 1e-4f);
    }
    EXPECT_NEAR(boxes[0]->transform().position().x, 0.f, 1e-4f) << "box 0 stays";

    row->SetActive(false);
    EXPECT_EQ(LevelCompleteShow::OnLevelCompleteAnimation.Count(), 0u);
    // Frames run after hiding so that an animation still alive would move the boxes and be
    // noticed.
    Run(0.2f);
    for (int i = 0; i < LevelCompleteShow::kBoxCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(boxes[i]->transform().position().x, 100.f * i, 1e-4f);
        EXPECT_NEAR(boxes[i]->GetComponent<Image>()->alpha(), 0.1f * (i + 1), 1e-4f);
        EXPECT_NEAR(labels[i]->color().r, 0.1f * i, 1e-4f);
        EXPECT_NEAR(labels[i]->alpha(), 0.5f + 0.05f * i, 1e-4f);
    }
    EXPECT_TRUE(row->GetComponent<LevelCompleteShow>()->posList.empty());
}

TEST_F(LevelCompleteShowTest, HidingMidSlidePutsTheRowBack) {
    AddRow();
    row->SetActive(true);
    LevelCompleteShow::OnLevelCompleteAnimation.Raise();
    Run(0.3f);
    // Hidden 0.3 s into the slide. The full second afterwards would let a surviving animation
    // finish and carry the boxes away from their restored places.
    row->SetActive(false);
    Run(1.f);
    for (int i = 0; i < LevelCompleteShow::kBoxCount; ++i)
        EXPECT_NEAR(boxes[i]->transform().position().x, 100.f * i, 1e-4f) << i;
}

// Hiding restores places only after the animation has been started, so a box moved by other means
// stays at 999.
TEST_F(LevelCompleteShowTest, HidingWithoutTheAnimationChangesNothing) {
    AddRow();
    row->SetActive(true);
    boxes[2]->transform().SetPosition(Vec3(999.f, 0.f, 0.f));
    row->SetActive(false);
    EXPECT_NEAR(boxes[2]->transform().position().x, 999.f, 1e-4f);
}

TEST_F(LevelCompleteShowTest, TooFewBoxesIsReported) {
    SceneObject* o = Inactive("Row");
    auto* show = o->AddComponent<LevelCompleteShow>();
    show->textsList.push_back(SceneObject::Create("Label", &o->transform())->AddComponent<Text>());
    o->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs 7 level boxes"));
}

}  // namespace
