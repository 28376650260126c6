/*
 * Registers the in-game overlay component under the name "InGameUI".
 */
#include "game/core/in_game_ui.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT_AS(DF::Loader::InGameUI, "InGameUI");
