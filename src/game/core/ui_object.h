#pragma once
#include <vector>

#include "platform/object/component.h"

namespace DF::Loader {

// A menu of the ring. With useUnlockQueue it opens only at the stored level
// numbers in unlockQueue.
class UIObject : public Component {
public:
    bool useUnlockQueue = false;
    std::vector<int> unlockQueue;
    FIELDS(useUnlockQueue, unlockQueue)

    virtual void OpenMenu();
    virtual void CloseMenu();
    bool IsUnlockableCanvas() const;

protected:
    UIObject() = default;  // only its menus are placed in scenes
};

}  // namespace DF::Loader
