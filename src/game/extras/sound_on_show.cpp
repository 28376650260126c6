/*
 * Registers SoundOnShow by name; its behaviour sits inline in the header.
 */
#include "game/extras/sound_on_show.h"

#include "platform/object/component_registry.h"

REGISTER_COMPONENT_AS(DanfelHub::SoundOnShow, "SoundOnShow");
