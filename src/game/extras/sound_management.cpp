/*
 * Plays the scene's clips as one-shots through a shared audio source. The public play methods pick
 * a clip and hand it to PlayOnce, which logs a missing one and plays nothing. Awake points
 * Instance at this object, so callers going through Instance need it to have run.
 */
#include "game/extras/sound_management.h"

#include <string>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/scene/find.h"

namespace DanfelHub {

void SoundManagement::Awake() {
    Instance = this;
    _audioSource = FindObjectOfType<AudioSource>();
    if (!_audioSource) _audioSource = sceneObject()->AddComponent<AudioSource>();
}

void SoundManagement::PlayButtonClick() {
    _clickFrame = Engine::Current().clock().frameCount;
    PlayOnce(buttonClickSound.get(), "buttonClickSound");
}

// _clickFrame starts at the largest uint64_t, so no click is reported before the first press.
bool SoundManagement::PlayedClickThisFrame() const { return _clickFrame == Engine::Current().clock().frameCount; }

void SoundManagement::PlayCoinCollectSound() { PlayOnce(coinCollectSound.get(), "coinCollectSound"); }

void SoundManagement::PlayCustomSound(int index) {
    // With three clips, 0 to 2 pass, while -1 and 3 are logged and dropped.
    if (index < 0 || index >= static_cast<int>(customAudioClips.size())) {
        Log::Error("SoundManagement has no custom sound " + std::to_string(index) + ".");
        return;
    }
    PlayOnce(customAudioClips[index].get(), "customAudioClips");
}

void SoundManagement::PlayOnce(AudioClip* clip, const char* what) {
    if (!clip) {
        Log::Error(std::string("SoundManagement: the clip '") + what + "' is missing.");
        return;
    }
    // The source may have gone with its scene; fall back to one of our own.
    if (!_audioSource) _audioSource = sceneObject()->AddComponent<AudioSource>();
    _audioSource->PlayOneShot(clip);
}

}  // namespace DanfelHub

REGISTER_COMPONENT_AS(DanfelHub::SoundManagement, "SoundManagement");
