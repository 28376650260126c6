/*
 * Schedules the whole object's destruction from Awake, reading the delay once.
 */
#include "game/util/kill_time.h"

#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"

void KillTime::Awake() { Destroy(sceneObject(), KillDelayTime); }

REGISTER_COMPONENT(KillTime);
