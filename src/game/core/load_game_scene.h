#pragma once
#include "game/core/i_loader.h"
#include "platform/object/component.h"

namespace DF::Loader {

// Hands a load request to the looper strategy on the same object.
class LoadGameScene : public Component, public ILoader {
public:
    void Load() override;
};

}  // namespace DF::Loader
