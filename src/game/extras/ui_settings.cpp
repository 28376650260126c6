/*
 * Listens to the two buttons while the component is enabled and keeps their pictures in step with
 * the stored settings. A press flips the stored value, passes the result to GameSettings and
 * redraws through CheckButtonColors, which reads the stored values afresh.
 */
#include "game/extras/ui_settings.h"

#include "game/core/game_prefs.h"
#include "game/core/game_settings.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(UISettings);

using DF::Core::GamePrefs;
using DF::Core::GameSettings;

namespace {

// A button that is unset, or has no Image on its own object, is skipped.
void ShowSprite(const Ref<Button>& button, Sprite* sprite) {
    if (!button) return;
    if (auto* image = button->sceneObject()->GetComponent<Image>()) image->SetSprite(sprite);
}

}  // namespace

void UISettings::OnEnable() {
    if (hapticButton) hapticButton->onClick.AddListener(this, &UISettings::ToogleHaptic);
    if (soundButton) soundButton->onClick.AddListener(this, &UISettings::SoundButton);
    CheckButtonColors();
}

// Mirrors OnEnable. A listener left behind could be added again at the next enable, and one press
// would then flip the setting twice.
void UISettings::OnDisable() {
    if (hapticButton) hapticButton->onClick.RemoveListener(this, &UISettings::ToogleHaptic);
    if (soundButton) soundButton->onClick.RemoveListener(this, &UISettings::SoundButton);
}

void UISettings::CheckButtonColors() {
    ShowSprite(soundButton, GamePrefs::SoundStatus() != 0 ? soundCloseSprite.get() : soundOpenSprite.get());
    ShowSprite(hapticButton, GamePrefs::HapticStatus() != 0 ? hapticCloseSprite.get() : hapticOpenSprite.get());
}

void UISettings::SoundButton() {
    // A stored 0 becomes 1 and any other value becomes 0.
    GamePrefs::SetSoundStatus(GamePrefs::SoundStatus() == 0 ? 1 : 0);
    GameSettings::SoundOption(GamePrefs::SoundStatus() != 0);
    CheckButtonColors();
}

void UISettings::ToogleHaptic() {
    GamePrefs::SetHapticStatus(GamePrefs::HapticStatus() == 0 ? 1 : 0);
    GameSettings::HapticOption(GamePrefs::HapticStatus() != 0);
    CheckButtonColors();
}
