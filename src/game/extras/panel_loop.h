#pragma once
#include "game/core/ui_loop.h"
#include "platform/object/component.h"

// Whether the menu ring above an end panel sends level changes through the
// transition panel; read at the moment of a press, as the ring may change.
bool PanelUsesTransition(const Component& panelPart);
