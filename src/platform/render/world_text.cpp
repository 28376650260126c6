#include "platform/render/world_text.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(WorldText);

WorldText::~WorldText() = default;
