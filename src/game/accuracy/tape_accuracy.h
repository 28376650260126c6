#pragma once
#include "game/accuracy/accuracy_calculator.h"

// The share of tape nodes that lie on the level's guide lines.
class TapeAccuracy : public AccuracyCalculator {
public:
    // With no nodes at all the tape is judged perfect.
    void Calculate() override;
};
