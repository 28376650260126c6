/*
 * Routes static calls to the HapticsSystem of the current engine, which holds the switch and the
 * list of played presets. Without an engine Play, SetEnabled and ClearPlayed do nothing, and the
 * reads give off or an empty list.
 */
#include "platform/haptics/haptics.h"

#include "platform/loop/engine.h"

std::string HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Success: return "Success";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
    }
    // Reached only by a value outside the enum's named ones.
    return "Unknown";
}

namespace {
HapticsSystem* System() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->Module<HapticsSystem>() : nullptr;
}
}  // namespace

void Haptics::Play(HapticPreset preset) {
    HapticsSystem* s = System();
    if (!s || !s->enabled) return;
    // Recorded before the event is raised, so a listener that reads Played finds this preset in
    // it.
    s->played.push_back(preset);
    OnPlayed.Raise(preset);
}

void Haptics::SetEnabled(bool on) {
    if (HapticsSystem* s = System()) s->enabled = on;
}

bool Haptics::enabled() {
    HapticsSystem* s = System();
    return s && s->enabled;
}

// Returns a copy, so a later ClearPlayed leaves it as it was.
std::vector<HapticPreset> Haptics::Played() {
    HapticsSystem* s = System();
    return s ? s->played : std::vector<HapticPreset>{};
}

std::vector<std::string> Haptics::PlayedNames() {
    std::vector<std::string> out;
    for (HapticPreset p : Played()) out.push_back(HapticPresetName(p));
    return out;
}

void Haptics::ClearPlayed() {
    if (HapticsSystem* s = System()) s->played.clear();
}
