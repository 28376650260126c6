#pragma once
#include "game/extras/i_extension.h"
#include "platform/object/component.h"

// Moves on to the next level on its own, a while after the win panel shows.
class WinPanelAutoPass : public Component, public IExtension {
public:
    float nextLevelPassTime = 2.f;
    FIELDS(nextLevelPassTime)

    void RunExtension() override;
    void AutoPass();
};
