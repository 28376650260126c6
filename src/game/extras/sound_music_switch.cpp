/*
 * Keeps the music button in step with the stored setting. A press flips the status, mutes or
 * unmutes through SoundMusic and redraws the picture. The listener is held only while the
 * component is enabled.
 */
#include "game/extras/sound_music_switch.h"

#include "game/extras/sound_music.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/image.h"

namespace DanfelHub {

void SoundMusicSwitch::OnEnable() {
    if (musicButton) musicButton->onClick.AddListener(this, &SoundMusicSwitch::MusicButton);
    // The status may have changed while this was disabled, so the picture is read afresh.
    Refresh();
}

void SoundMusicSwitch::OnDisable() {
    if (musicButton) musicButton->onClick.RemoveListener(this, &SoundMusicSwitch::MusicButton);
}

void SoundMusicSwitch::Refresh() {
    if (!musicButton) return;
    if (auto* image = musicButton->sceneObject()->GetComponent<Image>())
        image->SetSprite(SoundMusic::MusicStatus() != 0 ? musicCloseSprite.get() : musicOpenSprite.get());
}

void SoundMusicSwitch::MusicButton() {
    // 0 becomes 1, and any other value becomes 0.
    SoundMusic::SetMusicStatus(SoundMusic::MusicStatus() == 0 ? 1 : 0);
    SoundMusic::MusicOption(SoundMusic::MusicStatus() != 0);
    Refresh();
}

}  // namespace DanfelHub

REGISTER_COMPONENT_AS(DanfelHub::SoundMusicSwitch, "SoundMusicSwitch");
