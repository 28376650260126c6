/*
 * Checks how AccuracyCalculatorManager turns the calculators' results into a success rate and a
 * level end. Until ReadCalculators runs, the rates are 0 and the end is Fail; afterwards the
 * success rate equals the paint accuracy, and the tape accuracy does not alter it.
 */
#include "game/accuracy/accuracy_calculator_manager.h"

#include <gtest/gtest.h>

#include "game/accuracy/accuracy_test_scene.h"
#include "game/taping/tape_node_reader.h"

namespace {

class AccuracyCalculatorManagerTest : public AccuracyTest {
protected:
    AccuracyCalculatorManager* manager = SceneObject::Create("Accuracy")->AddComponent<AccuracyCalculatorManager>();
};

TEST_F(AccuracyCalculatorManagerTest, NothingReadYetIsAFail) {
    EXPECT_EQ(manager->LevelSuccessRate(), 0.f);
    EXPECT_EQ(manager->PaintAccuracy(), 0.f);
    EXPECT_EQ(manager->TapeAccuracy(), 0.f);
    EXPECT_EQ(manager->LevelEndStatus(), LevelEndStatus::Fail);
}

TEST_F(AccuracyCalculatorManagerTest, SuccessRateIsThePaintResultAndDecidesTheEnd) {
    // A 100 x 100 reference: every wrong pixel costs 0.01 %.
    struct Case {
        int wrongPixels;
        float rate;
        LevelEndStatus status;
    };
    // The win line lies at 25 %: 7500 wrong of 10000 leaves 25 and wins, one more leaves 24.99 and
    // fails. One manager serves all the cases, so a new read must replace the last result.
    const Case cases[] = {{7501, 24.99f, LevelEndStatus::Fail},
                          {7500, 25.f, LevelEndStatus::Win},
                          {10000, 0.f, LevelEndStatus::Fail},
                          {2500, 75.f, LevelEndStatus::Win}};
    // One tape node off the lines: the tape result is 0 and changes nothing.
    SceneObject::Create("TapeNode")->AddComponent<TapeNodeReader>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrongPixels);
        MakeLevel(100, 100, Rgba8{200, 40, 40, 255});
        painted().Fill(Rgba8{200, 40, 40, 255});
        // Blackens the crop row by row: 7500 pixels fill rows 0 to 74, and the 7501st is (0, 75).
        for (int i = 0; i < c.wrongPixels; ++i) SetCropPixel(i % 100, i / 100, Rgba8{0, 0, 0, 255});
        manager->ReadCalculators();
        EXPECT_FLOAT_EQ(manager->PaintAccuracy(), c.rate);
        EXPECT_FLOAT_EQ(manager->LevelSuccessRate(), c.rate);
        EXPECT_EQ(manager->TapeAccuracy(), 0.f);
        EXPECT_EQ(manager->LevelEndStatus(), c.status);
    }
}

}  // namespace
