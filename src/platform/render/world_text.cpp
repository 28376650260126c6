/*
 * Keeps the text in the render registry from OnEnable to OnDisable, handing over _drawIndex both
 * times.
 */
#include "platform/render/world_text.h"

#include "platform/render/render_registry.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(WorldText);

WorldText::~WorldText() = default;

void WorldText::OnEnable() { RenderRegistry::Current().Add(this, &_drawIndex); }

void WorldText::OnDisable() {
    if (auto* r = RenderRegistry::Find()) r->Remove(this, &_drawIndex);
}
