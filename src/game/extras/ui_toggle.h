#pragma once
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"

// Opens and closes the settings panel; while it is open the tap-to-play
// prompt (and the in-game overlay, if set) is hidden.
class UIToggle : public Component {
public:
    Event<> OnOpenSettingsPanel;
    Event<> OnCloseSettingsPanel;

    Ref<Button> toggleButton;  // the button on its own object, taken at creation
    Ref<SceneObject> settingsPanel;
    Ref<Button> closeButton;
    Ref<SceneObject> _tapToPlay;
    FIELDS(settingsPanel, closeButton, _tapToPlay)

    // Nothing in the game sets it; the panel hides it when it is set.
    SceneObject* InGameUI() const { return _inGameUI.get(); }
    void SetInGameUI(SceneObject* overlay) { _inGameUI.Reset(overlay); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ToogleButton();
    void CloseObject();

private:
    Ref<SceneObject> _inGameUI;
};
