#pragma once
#include "platform/object/component.h"

// The scene's haptics switch: the settings find it and turn it on or off,
// and it passes that on to Haptics (also when it is enabled).
class HapticReceiver : public Component {
public:
    bool _hapticsEnabled = true;
    FIELDS(_hapticsEnabled)

    bool hapticsEnabled() const { return _hapticsEnabled; }
    void SetHapticsEnabled(bool on);

    void OnEnable() override;
};
