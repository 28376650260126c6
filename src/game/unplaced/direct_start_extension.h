#pragma once
#include "game/extras/i_extension.h"
#include "platform/object/component.h"

// Presses the main menu's start on its own object once the ring has moved
// past its first menu.
class DirectStartExtension : public Component, public IExtension {
public:
    void RunExtension() override;
};
