/*
 * Publishes the Remote that woke last as Instance, which ReadRemoteOrder reads.
 */
#include "game/core/remote.h"

#include "platform/object/component_registry.h"

namespace DF::Core {

void Remote::Awake() { Instance = this; }

}  // namespace DF::Core

REGISTER_COMPONENT_AS(DF::Core::Remote, "Remote");
