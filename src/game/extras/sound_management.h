#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

namespace DanfelHub {

// The scene's sounds and the source they play through. Each play is a
// one-shot, so presses in quick succession overlap instead of cutting off.
class SoundManagement : public Component {
public:
    // The last one created.
    static inline Ref<SoundManagement> Instance;

    Ref<AudioClip> buttonClickSound;
    Ref<AudioClip> coinCollectSound;
    std::vector<Ref<AudioClip>> customAudioClips;
    Ref<AudioSource> _audioSource;
    FIELDS(buttonClickSound, coinCollectSound, customAudioClips, _audioSource)

    void Awake() override;

    void PlayButtonClick();
    void PlayCoinCollectSound();
    void PlayCustomSound(int index);
    // Whether the button click already sounded in this frame.
    bool PlayedClickThisFrame() const;

private:
    void PlayOnce(AudioClip* clip, const char* what);

    uint64_t _clickFrame = ~uint64_t{0};
};

}  // namespace DanfelHub
