#pragma once
#include <vector>

#include "platform/haptics/haptic_preset.h"
#include "platform/loop/engine_module.h"
#include "platform/loop/event.h"

// The device's vibration. Play honours the global switch: while haptics are
// off nothing is played, recorded or raised. Every preset played is kept in
// order (the headless report lists them) and raised on OnPlayed, which the
// backend turns into a vibration.
class Haptics {
public:
    static inline Event<HapticPreset> OnPlayed;

    static void Play(HapticPreset preset);
    static void SetEnabled(bool enabled);
    static bool enabled();
    static std::vector<HapticPreset> Played();
    static std::vector<std::string> PlayedNames();
    static void ClearPlayed();
};

// The per-engine state behind Haptics.
class HapticsSystem : public EngineModule {
public:
    bool enabled = true;
    std::vector<HapticPreset> played;
};
