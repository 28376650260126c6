#pragma once
#include <cstdint>

#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/audio/audio_clip.h"
#include "platform/object/object.h"

// Plays a clip in the scene. Play restarts the source's own voice;
// PlayOneShot adds a voice of its own each call, so two in one frame are
// heard together. Pause / UnPause hold and resume every voice of the source;
// Stop (or disabling the source) ends them. isPlaying is true while any
// voice of the source plays unpaused. playOnAwake plays when it is enabled.
// A music source plays on the music bus: under the music switch, at the
// music level, ducked while effects play.
class AudioSource : public Component {
public:
    Ref<AudioClip> _clip;
    float _volume = 1.f;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _music = false;
    FIELDS(_clip, _volume, _loop, _playOnAwake, _music)

    AudioClip* clip() const { return _clip.get(); }
    void SetClip(AudioClip* clip) { _clip.Reset(clip); }
    float volume() const { return _volume; }
    void SetVolume(float v);  // clamped to 0..1
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    bool music() const { return _music; }
    void SetMusic(bool music) { _music = music; }

    void Play();
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.f);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    // Play position of the source's own voice, seconds (0 when none).
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    uint64_t _voice = 0;
};
