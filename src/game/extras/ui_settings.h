#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"

// The sound and haptics switches of the settings panel. Each press flips the
// stored setting, applies it and shows its picture.
class UISettings : public Component {
public:
    Ref<Button> hapticButton;
    Ref<Button> soundButton;
    Ref<Sprite> hapticOpenSprite;
    Ref<Sprite> hapticCloseSprite;
    Ref<Sprite> soundOpenSprite;
    Ref<Sprite> soundCloseSprite;
    FIELDS(hapticButton, soundButton, hapticOpenSprite, hapticCloseSprite, soundOpenSprite, soundCloseSprite)

    void OnEnable() override;
    void OnDisable() override;

    void CheckButtonColors();
    void SoundButton();
    void ToogleHaptic();
};
