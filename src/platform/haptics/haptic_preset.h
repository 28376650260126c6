#pragma once
#include <string>

// The vibration patterns the game plays.
enum class HapticPreset {
    Success,
    Failure,
    Warning,
    Selection,
    LightImpact,
    SoftImpact,
    MediumImpact,
    HeavyImpact,
};

// "Success", "Failure", "Warning", "Selection", "LightImpact", "SoftImpact",
// "MediumImpact", "HeavyImpact".
std::string HapticPresetName(HapticPreset preset);
