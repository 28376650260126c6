/*
 * Calls Setup on the shared publisher SDK instance when the component's Awake runs.
 */
#include "game/core/morvane_init.h"

#include "platform/object/component_registry.h"
#include "platform/sdk/publisher_sdk.h"

namespace DF::Core {

void MorvaneInit::Awake() { PublisherSdk::Instance().Setup(); }

}  // namespace DF::Core

REGISTER_COMPONENT_AS(DF::Core::MorvaneInit, "MorvaneInit");
