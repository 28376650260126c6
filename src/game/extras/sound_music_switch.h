#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"

namespace DanfelHub {

// The music switch of the settings panel, beside the sound switch: each
// press flips the stored music setting, applies it and shows its picture.
// The sound switch still silences everything, music included.
class SoundMusicSwitch : public Component {
public:
    Ref<Button> musicButton;
    Ref<Sprite> musicOpenSprite;
    Ref<Sprite> musicCloseSprite;
    FIELDS(musicButton, musicOpenSprite, musicCloseSprite)

    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    void MusicButton();
};

}  // namespace DanfelHub
