/*
 * Registers MeshRenderer with the component registry and defines its destructor.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(MeshRenderer);

MeshRenderer::~MeshRenderer() = default;
