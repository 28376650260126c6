/*
 * Swaps the settings panel with the tap-to-play prompt and the in-game overlay. Awake finds the
 * button that opens the panel, Start attaches both listeners and OnDestroy detaches them. A press
 * gives its feedback, switches the objects and only then raises its event, so listeners find the
 * new state in place.
 */
#include "game/extras/ui_toggle.h"

#include "game/extras/haptic.h"
#include "game/extras/sound.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(UIToggle);

namespace {

// Unset references are skipped; _inGameUI, for one, stays null until SetInGameUI is called.
void Show(const Ref<SceneObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

}  // namespace

void UIToggle::Awake() { toggleButton.Reset(GetComponent<Button>()); }

void UIToggle::Start() {
    if (toggleButton) toggleButton->onClick.AddListener(this, &UIToggle::ToogleButton);
    if (closeButton) closeButton->onClick.AddListener(this, &UIToggle::CloseObject);
}

// The buttons may outlive the toggle; they must not call it afterwards.
void UIToggle::OnDestroy() {
    if (toggleButton) toggleButton->onClick.RemoveListener(this, &UIToggle::ToogleButton);
    if (closeButton) closeButton->onClick.RemoveListener(this, &UIToggle::CloseObject);
}

void UIToggle::ToogleButton() {
    DanfelHub::Haptic::Selection();
    DanfelHub::Sound::PlayButtonSound();
    Show(settingsPanel, true);
    Show(_tapToPlay, false);
    Show(_inGameUI, false);
    OnOpenSettingsPanel.Raise();
}

void UIToggle::CloseObject() {
    DanfelHub::Haptic::Selection();
    DanfelHub::Sound::PlayButtonSound();
    Show(settingsPanel, false);
    Show(_tapToPlay, true);
    Show(_inGameUI, true);
    OnCloseSettingsPanel.Raise();
}
