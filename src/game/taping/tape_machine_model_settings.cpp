#include "game/taping/tape_machine_model_settings.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(TapeMachineModelSettings);
