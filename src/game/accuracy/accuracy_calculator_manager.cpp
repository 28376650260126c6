/*
 * Runs the paint and tape calculators, keeps both percentages and turns the paint one into a win
 * or a fail.
 */
#include "game/accuracy/accuracy_calculator_manager.h"

#include <memory>
#include <vector>

#include "game/accuracy/paint_accuracy.h"
#include "game/accuracy/tape_accuracy.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(AccuracyCalculatorManager);

void AccuracyCalculatorManager::ReadCalculators() {
    std::vector<std::unique_ptr<AccuracyCalculator>> calculators;
    // The results are read back by index, so paint must stay first and tape second.
    calculators.push_back(std::make_unique<::PaintAccuracy>());
    calculators.push_back(std::make_unique<::TapeAccuracy>());
    for (auto& calculator : calculators) calculator->Calculate();
    _paintAccuracy = calculators[0]->AccuracyPercentage();
    _tapeAccuracy = calculators[1]->AccuracyPercentage();
    _levelSuccessRate = _paintAccuracy;
}

::LevelEndStatus AccuracyCalculatorManager::LevelEndStatus() const {
    // Exactly 25 wins; 24.9 fails.
    return _levelSuccessRate < kFailBelow ? ::LevelEndStatus::Fail : ::LevelEndStatus::Win;
}
