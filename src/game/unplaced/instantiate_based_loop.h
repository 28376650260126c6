#pragma once
#include <vector>

#include "game/core/i_looper.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

namespace DF::Looper {

// One template per level, copied into the scene.
class InstantiateBasedLoop : public Component, public ILooper {
public:
    std::vector<Ref<SceneObject>> levels;
    bool useRemote = false;
    std::vector<int> sortedLevels;
    Ref<SceneObject> _createdLevel;
    FIELDS(levels, useRemote, sortedLevels, _createdLevel)

    void Awake() override;

    void LoadLevel() override;
    // There is no main menu in this strategy: a logged error.
    void LoadMainMenu() override;
    int GetLoopLevelNo() override;
    int GetRemoteLevelNo() override;

    // The shop hides the created level while it is open.
    void CloseLevel();
    void OpenLevel();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace DF::Looper
