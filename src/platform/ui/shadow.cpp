/*
 * Registers Shadow with the component registry; its accessors are inline in the header.
 */
#include "platform/ui/shadow.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(Shadow);
