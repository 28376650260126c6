#pragma once
#include "game/level/level_loader.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

namespace DanfelHub {

// The music under the game: one gentle loop on the map, another in a level,
// cross-faded when the player goes from one to the other. It plays on the
// music bus, so it sits under the effects, ducks while they sound and
// answers to the music switch as well as the sound switch. Lives on the
// persistent loop object, so the loading screen already has music.
class SoundMusic : public Component {
public:
    // The music switch, stored like the sound switch: 0 on, 1 off.
    static constexpr const char* kMusicStatusKey = "MusicStatus-DF";
    static int MusicStatus();
    static void SetMusicStatus(int status);
    // Applies the switch to the mixer (status 1: music unheard).
    static void MusicOption(bool off);

    Ref<AudioClip> _mapMusic;
    Ref<AudioClip> _levelMusic;
    float _fadeSeconds = 1.2f;
    FIELDS(_mapMusic, _levelMusic, _fadeSeconds)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // What plays now: the map's loop, the level's, or (before Start) nothing.
    AudioClip* playing() const;
    void PlayMap() { Switch(_mapMusic.get()); }
    void PlayLevel() { Switch(_levelMusic.get()); }

private:
    void Switch(AudioClip* clip);
    void OnLoadedLevel(const LevelLoader::DTO& dto);
    AudioSource* SourceOf(AudioClip* clip) const;

    Ref<AudioSource> _mapSource;
    Ref<AudioSource> _levelSource;
    Ref<AudioClip> _target;
};

}  // namespace DanfelHub
