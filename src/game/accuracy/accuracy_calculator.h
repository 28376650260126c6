#pragma once

// One measure of the player's work on a level, as a percentage 0 to 100.
class AccuracyCalculator {
public:
    virtual ~AccuracyCalculator() = default;

    // 0 until calculated.
    float AccuracyPercentage() const { return _accuracyPercentage; }
    // Computes and keeps AccuracyPercentage.
    virtual void Calculate() = 0;

protected:
    void SetAccuracyPercentage(float value) { _accuracyPercentage = value; }

private:
    float _accuracyPercentage = 0.f;
};
