#pragma once
#include "game/accuracy/level_end_status.h"
#include "platform/object/component.h"

// Scores a level once, when the wall is done: paint against the reference
// picture and tape against the guide lines. The success rate is the paint
// result; the tape result is kept for whoever wants it.
class AccuracyCalculatorManager : public Component {
public:
    static constexpr float kFailBelow = 25.f;

    void ReadCalculators();

    // 0 until the first reading; then the last level's values.
    float LevelSuccessRate() const { return _levelSuccessRate; }
    float PaintAccuracy() const { return _paintAccuracy; }
    float TapeAccuracy() const { return _tapeAccuracy; }
    // Fail below 25 %, so also before the first reading.
    ::LevelEndStatus LevelEndStatus() const;

private:
    float _levelSuccessRate = 0.f;
    float _paintAccuracy = 0.f;
    float _tapeAccuracy = 0.f;
};
