/*
 * Registers MeshFilter with the component registry and does nothing else.
 */
#include "platform/render/mesh_filter.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(MeshFilter);
