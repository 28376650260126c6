/*
 * Registers a menu component that takes its behaviour from UIObject.
 */
#include "game/unplaced/unlock_something.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(UnlockSomething);
