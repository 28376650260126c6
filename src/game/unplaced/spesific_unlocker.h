#pragma once
#include <vector>

#include "game/extras/i_extension.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

enum class UnlockMode { PerLevel = 0, ViaList = 1 };

// Shows an object only on every n-th level (an end-panel extension).
class SpesificUnlocker : public Component, public IExtension {
public:
    Ref<SceneObject> unlockableObject;
    UnlockMode _unlockMode = UnlockMode::PerLevel;
    int unlockPerLevel = 1;
    std::vector<int> unlockQueue;  // kept for the scenes; not read
    FIELDS(unlockableObject, _unlockMode, unlockPerLevel, unlockQueue)

    void RunExtension() override;
};
