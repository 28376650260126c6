/*
 * Reads a key press only while the live switch is on.
 */
#include "game/util/development_keys.h"

#include "platform/input/input.h"

bool DevelopmentKeys::Down(Key key) { return live && Input::GetKeyDown(key); }
