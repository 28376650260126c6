/*
 * Keeps a progress fraction in the settings store and shows it as a bar and a text.
 * IncreasePercentage raises a static event, which an enabled component receives in FillBar; that
 * adds the value to the store, updates the display and raises the completion event once the bar is
 * full. A disabled component does not listen.
 */
#include "game/unplaced/percentage_progression.h"

#include <cmath>
#include <string>

#include "platform/math/math.h"
#include "platform/object/component_registry.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"

namespace DanfelHub {

REGISTER_COMPONENT_AS(PercentageProgression, "PercentageProgression");

namespace {

// The tolerance absorbs steps that do not add up to exactly 1: three steps of 0.33 give 0.99,
// which is 0.01 away and counts as full.
bool IsFull(float value) { return std::fabs(value - 1.f) < PercentageProgression::kFullTolerance; }

}  // namespace

void PercentageProgression::OnEnable() {
    auto& store = SettingsStore::Instance();
    float value = store.GetFloat(kPercentageKey, 0.f);
    // The full bar is still shown now; the next showing starts from empty.
    if (IsFull(value)) store.SetFloat(kPercentageKey, 0.f);
    if (fillBar) fillBar->SetFillAmount(value);
    if (percentageText) percentageText->SetText(PercentText(value));
    OnPercentageProgressionUpdate.Add(this, &PercentageProgression::FillBar);
}

void PercentageProgression::OnDisable() { OnPercentageProgressionUpdate.Remove(this, &PercentageProgression::FillBar); }

void PercentageProgression::IncreasePercentage(float value) { OnPercentageProgressionUpdate.Raise(value); }

void PercentageProgression::FillBar(float value) {
    auto& store = SettingsStore::Instance();
    float progress = store.GetFloat(kPercentageKey, 0.f) + value;
    // The bar eases towards the new value over kFillTime, while the text and the store take it at
    // once.
    if (fillBar) TweenFillAmount(*fillBar, progress, kFillTime).SetEase(Ease::InOutCirc);
    if (percentageText) percentageText->SetText(PercentText(progress));
    store.SetFloat(kPercentageKey, progress);
    // Judged on what the store now holds, as the bar shows it next time.
    if (IsFull(store.GetFloat(kPercentageKey, 0.f))) OnPercentageProgressionComplete.Raise();
}

// 0.125 becomes 12.5 and gives "%12"; 0.375 becomes 37.5 and gives "%38".
std::string PercentageProgression::PercentText(float fraction) {
    return "%" + std::to_string(math::RoundToEven(fraction * 100.f));
}

}  // namespace DanfelHub
