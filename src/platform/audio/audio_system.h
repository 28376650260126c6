#pragma once
#include <cstdint>
#include <vector>

#include "platform/loop/engine_module.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/object/object.h"

// One sound playing: a source's clip or a one-shot, with its play position.
struct AudioVoice {
    uint64_t id = 0;
    Ref<AudioSource> source;
    Ref<AudioClip> clip;
    float volumeScale = 1.f;  // a one-shot's own volume; the source's volume applies on top
    bool loop = false;
    bool paused = false;
    double position = 0;  // seconds into the clip
    uint64_t startFrame = 0;

    // Source volume x own volume (0 once the source is gone).
    float EffectiveVolume() const;
};

// Keeps the voices that play and moves them on by the frame's unscaled
// time (a sound plays in real time, also when the game is slowed or paused
// by the time scale); a backend mixes them from these positions. A voice
// that reaches its clip's end is dropped unless it loops. While the
// listener is paused no voice moves on; new sounds wait paused with the rest.
class AudioSystem : public EngineModule {
public:
    static AudioSystem& Current();

    const std::vector<AudioVoice>& voices() const { return _voices; }
    std::vector<const AudioVoice*> VoicesOf(const AudioSource* source) const;

    uint64_t Start(AudioSource* source, AudioClip* clip, float volumeScale, bool loop);
    AudioVoice* FindVoice(uint64_t id);
    void StopVoice(uint64_t id);
    void StopAll(const AudioSource* source);
    void SetPausedAll(const AudioSource* source, bool paused);

    bool paused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }
    // The music switch: music voices play on, unheard, while it is on.
    bool musicMuted() const { return _musicMuted; }
    void SetMusicMuted(bool muted) { _musicMuted = muted; }
    const AudioLevels& levels() const { return _levels; }
    void SetLevels(const AudioLevels& levels) { _levels = levels; }

    void EndOfFrame() override;
    void Shutdown() override { _voices.clear(); }

private:
    std::vector<AudioVoice> _voices;
    uint64_t _nextId = 1;
    bool _paused = false;
    bool _musicMuted = false;
    AudioLevels _levels;
};

// The global pause of all sound (the sound switch of the settings).
class AudioListener {
public:
    static void SetPause(bool paused);
    static bool pause();
};
