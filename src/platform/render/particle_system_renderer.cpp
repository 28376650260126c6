/*
 * Registers ParticleSystemRenderer with the component registry and defines its destructor.
 */
#include "platform/render/particle_system_renderer.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(ParticleSystemRenderer);

ParticleSystemRenderer::~ParticleSystemRenderer() = default;
