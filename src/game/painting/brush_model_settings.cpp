#include "game/painting/brush_model_settings.h"

#include "game/painting/brush_hit.h"
#include "platform/object/component_registry.h"
#include "platform/object/transform.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

REGISTER_COMPONENT(BrushModelSettings);
