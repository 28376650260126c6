/*
 * Checks a progress bar that shows one stored fraction. Activation reads the fraction, so tests
 * store it before they call AddBar; a nearly full value is shown once and reset to zero in the
 * store. A static increase updates the text and the store at once, while the fill catches up over
 * the following frames.
 */
#include <gtest/gtest.h>

#include "../extras/extras_test_fixture.h"
#include "game/unplaced/percentage_progression.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

using DanfelHub::PercentageProgression;

class PercentageProgressionTest : public ExtrasTest {
protected:
    PercentageProgression* AddBar() {
        SceneObject* o = Inactive("Progress");
        bar = SceneObject::Create("Fill", &o->transform())->AddComponent<Image>();
        text = SceneObject::Create("Percent", &o->transform())->AddComponent<Text>();
        auto* progression = o->AddComponent<PercentageProgression>();
        progression->fillBar = bar;
        progression->percentageText = text;
        o->SetActive(true);
        return progression;
    }
    float Stored() const { return SettingsStore::Instance().GetFloat(PercentageProgression::kPercentageKey); }

    Image* bar = nullptr;
    Text* text = nullptr;
};

// The percentage is rounded to the even neighbour on a tie: 62.5 gives 62 but 37.5 gives 38. The
// sign stands before the number.
TEST_F(PercentageProgressionTest, PercentTextRoundsHalvesToEven) {
    struct Case {
        float fraction;
        const char* text;
    };
    for (auto c : {Case{0.f, "%0"}, Case{0.985f, "%98"}, Case{0.625f, "%62"}, Case{0.375f, "%38"}, Case{0.125f, "%12"},
                   Case{0.135f, "%14"}, Case{0.5f, "%50"}, Case{1.f, "%100"}}) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(PercentageProgression::PercentText(c.fraction), c.text);
    }
}

// Display and store part here: the bar keeps 0.985 on screen while the store is already back at 0.
TEST_F(PercentageProgressionTest, AlmostFullBarIsShownAndResetForNextTime) {
    SettingsStore::Instance().SetFloat(PercentageProgression::kPercentageKey, 0.985f);
    AddBar();
    EXPECT_EQ(text->text(), "%98");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.985f);
    EXPECT_FLOAT_EQ(Stored(), 0.f);
}

TEST_F(PercentageProgressionTest, PartialBarIsShownAndKept) {
    SettingsStore::Instance().SetFloat(PercentageProgression::kPercentageKey, 0.4f);
    AddBar();
    EXPECT_EQ(text->text(), "%40");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(Stored(), 0.4f);
}

TEST_F(PercentageProgressionTest, IncreaseFillsOverTimeStoresAndCompletesNearFull) {
    SettingsStore::Instance().SetFloat(PercentageProgression::kPercentageKey, 0.5f);
    AddBar();
    int completions = 0;
    PercentageProgression::OnPercentageProgressionComplete.Add([&] { ++completions; });

    PercentageProgression::IncreasePercentage(0.25f);
    EXPECT_EQ(text->text(), "%75");
    EXPECT_FLOAT_EQ(Stored(), 0.75f);
    EXPECT_EQ(completions, 0);
    // Part of the way through the fill, so the bar lies strictly between the old and the new
    // value; after 1.3 s in all it has arrived.
    Run(0.6f);
    EXPECT_GT(bar->fillAmount(), 0.5f);
    EXPECT_LT(bar->fillAmount(), 0.75f);
    Run(0.7f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);

    // 0.75 + 0.24 = 0.99 counts as complete, and the event is raised within the call, before any
    // frame runs.
    PercentageProgression::IncreasePercentage(0.24f);
    EXPECT_EQ(completions, 1) << "0.99 is within 0.02 of full";
    EXPECT_EQ(text->text(), "%99");
}

// The static call acts through an active bar; with the bar hidden, nothing is stored for later.
TEST_F(PercentageProgressionTest, HiddenBarIgnoresIncreases) {
    auto* progression = AddBar();
    progression->sceneObject()->SetActive(false);
    PercentageProgression::IncreasePercentage(0.3f);
    EXPECT_FLOAT_EQ(Stored(), 0.f);
}

}  // namespace
