/*
 * Turns component calls into voices kept by AudioSystem. Play remembers its voice's id in
 * `_voice`, so a later Play can replace just that one; PlayOneShot drops the id. Pause, UnPause,
 * Stop and isPlaying look voices up by source and so reach both kinds.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(AudioSource);

namespace {
AudioSystem* System() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->Module<AudioSystem>() : nullptr;
}
// For calls that only touch voices already started; callers must test for null even when there is
// an engine.
AudioSystem* ExistingSystem() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindModule<AudioSystem>() : nullptr;
}
}  // namespace

void AudioSource::SetVolume(float v) { _volume = std::clamp(v, 0.f, 1.f); }

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    // The voice got its own copy of the flag at Start, so a running one is updated here; an ended
    // one is not found.
    if (auto* s = ExistingSystem())
        if (AudioVoice* v = s->FindVoice(_voice)) v->loop = loop;
}

void AudioSource::Play() {
    auto* s = System();
    if (!s) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on '" + sceneObject()->name() + "'");
        return;
    }
    if (_voice) s->StopVoice(_voice);
    // 0 stands for no voice, as ids start at 1.
    _voice = clip() ? s->Start(this, clip(), 1.f, _loop) : 0;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    auto* s = System();
    if (!s || !clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on '" + sceneObject()->name() + "'");
        return;
    }
    s->Start(this, clip, std::max(volumeScale, 0.f), false);
}

void AudioSource::Pause() {
    if (auto* s = ExistingSystem()) s->SetPausedAll(this, true);
}

void AudioSource::UnPause() {
    if (auto* s = ExistingSystem()) s->SetPausedAll(this, false);
}

void AudioSource::Stop() {
    if (auto* s = ExistingSystem()) s->StopAll(this);
    _voice = 0;
}

bool AudioSource::isPlaying() const {
    auto* s = ExistingSystem();
    if (!s) return false;
    // Reads each voice's own flag, so the system-wide pause does not make this false.
    for (const AudioVoice* v : s->VoicesOf(this))
        if (!v->paused) return true;
    return false;
}

float AudioSource::time() const {
    auto* s = ExistingSystem();
    if (!s) return 0.f;
    // Once the voice has ended its old id matches nothing and the result is 0.
    for (const AudioVoice* v : s->VoicesOf(this))
        if (v->id == _voice) return static_cast<float>(v->position);
    return 0.f;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && clip()) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }
