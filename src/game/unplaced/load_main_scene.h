#pragma once
#include "game/core/i_loader.h"
#include "platform/object/component.h"

namespace DF::Loader {

// Sends the player to the looper strategy's main menu.
class LoadMainScene : public Component, public ILoader {
public:
    void Load() override;
};

}  // namespace DF::Loader
