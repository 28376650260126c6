#pragma once
#include "game/core/ui_object.h"

namespace DF::Loader {

// The in-game overlay's place in the ring; it has no behaviour of its own.
class InGameUI : public UIObject {
public:
    FIELDS(useUnlockQueue, unlockQueue)
};

}  // namespace DF::Loader
