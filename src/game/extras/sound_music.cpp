/*
 * Cross-fades two looping sources, one for the map and one for a level. The map and level events
 * lead to Switch, which records the wanted clip in _target and starts its source silent. Update
 * then moves both volumes a step each frame, up for the target and down for the other. The stored
 * music switch only mutes through the audio system, so the fades run on regardless.
 */
#include "game/extras/sound_music.h"

#include <algorithm>

#include "game/map/map_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/store/settings_store.h"

namespace DanfelHub {

int SoundMusic::MusicStatus() { return SettingsStore::Instance().GetInt(kMusicStatusKey, 0); }
void SoundMusic::SetMusicStatus(int status) { SettingsStore::Instance().SetInt(kMusicStatusKey, status); }

void SoundMusic::MusicOption(bool off) {
    if (Engine* e = Engine::CurrentOrNull()) e->Module<AudioSystem>().SetMusicMuted(off);
}

void SoundMusic::Awake() {
    MusicOption(MusicStatus() != 0);
    // Each loop has its own source on a child, so a cross-fade is two volumes
    // and the sound manager's one-shot source is never a music one.
    auto make = [this](const char* name, AudioClip* clip) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetParent(&transform(), false);
        auto* source = o->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetMusic(true);
        source->SetLoop(true);
        source->SetClip(clip);
        source->SetVolume(0.f);
        return source;
    };
    _mapSource = make("Map Music", _mapMusic.get());
    _levelSource = make("Level Music", _levelMusic.get());
    // Comes after both sources are made: Switch looks the source up, and without one it would set
    // the target but start nothing.
    PlayMap();
}

void SoundMusic::OnEnable() {
    LevelLoader::OnLoadedLevel.Add(this, &SoundMusic::OnLoadedLevel);
    MapController::OnOpenedMap.Add(this, &SoundMusic::PlayMap);
}

void SoundMusic::OnDisable() {
    LevelLoader::OnLoadedLevel.Remove(this, &SoundMusic::OnLoadedLevel);
    MapController::OnOpenedMap.Remove(this, &SoundMusic::PlayMap);
}

void SoundMusic::OnLoadedLevel(const LevelLoader::DTO&) { PlayLevel(); }

AudioClip* SoundMusic::playing() const { return _target.get(); }

AudioSource* SoundMusic::SourceOf(AudioClip* clip) const {
    if (clip && clip == _mapMusic.get()) return _mapSource.get();
    if (clip && clip == _levelMusic.get()) return _levelSource.get();
    return nullptr;
}

void SoundMusic::Switch(AudioClip* clip) {
    // Asking for the current target again returns here, so its loop is not restarted.
    if (!clip || clip == _target.get()) return;
    _target.Reset(clip);
    // The loop comes in from its start, as a piece of music would.
    if (AudioSource* s = SourceOf(clip); s && s->isActiveAndEnabled()) {
        s->SetVolume(0.f);
        s->Play();
    }
}

void SoundMusic::Update() {
    // At the default 1.2 seconds, a 0.03 second frame gives a step of 0.025, or 40 such frames for
    // a full fade. A fade time of zero or less gives 1, which completes the change in one update.
    const float step = _fadeSeconds > 0.f ? Time::unscaledDeltaTime() / _fadeSeconds : 1.f;
    for (AudioSource* s : {_mapSource.get(), _levelSource.get()}) {
        if (!s) continue;
        const bool wanted = s->clip() && s->clip() == _target.get();
        const float v = wanted ? std::min(1.f, s->volume() + step) : std::max(0.f, s->volume() - step);
        s->SetVolume(v);
        // Stops the outgoing loop only once it is silent, so it fades instead of cutting off.
        if (!wanted && v <= 0.f && s->isPlaying()) s->Stop();
    }
}

}  // namespace DanfelHub

REGISTER_COMPONENT_AS(DanfelHub::SoundMusic, "SoundMusic");
