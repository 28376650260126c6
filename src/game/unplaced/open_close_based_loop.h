#pragma once
#include <vector>

#include "game/core/i_looper.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"

namespace DF::Looper {

// One inactive child per level, switched on.
class OpenCloseBasedLoop : public Component, public ILooper {
public:
    Ref<Transform> levelParentObject;
    bool useRemote = false;
    std::vector<int> sortedLevels;
    FIELDS(levelParentObject, useRemote, sortedLevels)

    void Awake() override;

    void LoadLevel() override;
    // The levels are all in this scene: nothing to do.
    void LoadMainMenu() override {}
    int GetLoopLevelNo() override;
    int GetRemoteLevelNo() override;
};

}  // namespace DF::Looper
