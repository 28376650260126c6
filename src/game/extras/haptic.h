#pragma once

namespace DanfelHub {

// One-line vibration feedback. Whether a preset vibrates is up to the
// stored haptics switch, through the haptics facility.
class Haptic {
public:
    static void Success();
    static void Fail();
    static void Warning();
    static void Selection();
    static void LightImpact();
    static void SoftImpact();
    static void MediumImpact();
    static void HardImpact();
};

}  // namespace DanfelHub
