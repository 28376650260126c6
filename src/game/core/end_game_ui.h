#pragma once
#include "game/core/ui_object.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

namespace DF::Loader {

// The end-game screen: on the hub's end event it shows the win or the fail
// panel after the delay the game settings give.
class EndGameUI : public UIObject {
public:
    Ref<SceneObject> WinPanel;
    Ref<SceneObject> FailPanel;
    FIELDS(useUnlockQueue, unlockQueue, WinPanel, FailPanel)

    void OnEnable() override;
    void OnDisable() override;

    void OpenPanel(bool status);
    void DelayedWinPanel();
    void DelayedFailPanel();
    void ClosePanels();

private:
    void CancelPendingPanels();
};

}  // namespace DF::Loader
