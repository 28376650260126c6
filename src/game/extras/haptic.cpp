/*
 * Forwards each kind of feedback to the haptics facility as one preset and holds no state of its
 * own. The names match the presets except that Fail plays Failure and HardImpact plays
 * HeavyImpact.
 */
#include "game/extras/haptic.h"

#include "platform/haptics/haptics.h"

namespace DanfelHub {

void Haptic::Success() { Haptics::Play(HapticPreset::Success); }
void Haptic::Fail() { Haptics::Play(HapticPreset::Failure); }
void Haptic::Warning() { Haptics::Play(HapticPreset::Warning); }
void Haptic::Selection() { Haptics::Play(HapticPreset::Selection); }
void Haptic::LightImpact() { Haptics::Play(HapticPreset::LightImpact); }
void Haptic::SoftImpact() { Haptics::Play(HapticPreset::SoftImpact); }
void Haptic::MediumImpact() { Haptics::Play(HapticPreset::MediumImpact); }
void Haptic::HardImpact() { Haptics::Play(HapticPreset::HeavyImpact); }

}  // namespace DanfelHub
