#pragma once
#include <vector>

#include "game/core/i_looper.h"
#include "game/core/level.h"
#include "platform/loop/routine.h"
#include "platform/object/component.h"

namespace DF::Looper {

// One scene per level, loaded asynchronously.
class SceneBasedLoop : public Component, public ILooper {
public:
    Level mainLevel;
    std::vector<Level> levelList;
    FIELDS(mainLevel, levelList)

    void LoadLevel() override;
    void LoadMainMenu() override;
    int GetLoopLevelNo() override;
    // There is no remote order for scenes: a logged error and -1.
    int GetRemoteLevelNo() override;

private:
    Routine LoadLevelAsync();
};

}  // namespace DF::Looper
