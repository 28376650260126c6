#pragma once
#include "game/core/ui_object.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

namespace DF::Loader {

// The main menu. While the shop or the store is open it hides every child
// but the coin counter, and shows them again when they close.
class MainMenuUI : public UIObject {
public:
    Ref<SceneObject> _money;
    FIELDS(useUnlockQueue, unlockQueue, _money)

    // The game is started by the level's start button, not here.
    void OnClickStartGameButton() {}
    void OpenChilds();
    void CloseChilds();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace DF::Loader
