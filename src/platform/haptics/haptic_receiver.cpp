/*
 * Keeps an on/off flag and pushes it to Haptics, so the last receiver enabled or set wins.
 */
#include "platform/haptics/haptic_receiver.h"

#include "platform/haptics/haptics.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(HapticReceiver);

void HapticReceiver::SetHapticsEnabled(bool on) {
    _hapticsEnabled = on;
    Haptics::SetEnabled(on);
}

void HapticReceiver::OnEnable() { Haptics::SetEnabled(_hapticsEnabled); }
