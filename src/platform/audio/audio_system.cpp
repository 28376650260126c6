/*
 * Keeps the playing voices in one list and moves their positions on at the end of each frame.
 * Start adds a voice and returns its id; other calls find, pause or remove voices by id or by
 * source. Voices are stored by value, so pointers from FindVoice and VoicesOf hold only until the
 * list next changes.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"

float AudioVoice::EffectiveVolume() const {
    // Read from the source on each call, so SetVolume also reaches voices already started.
    AudioSource* s = source.get();
    return s ? s->volume() * volumeScale : 0.f;
}

AudioSystem& AudioSystem::Current() { return Engine::Current().Module<AudioSystem>(); }

std::vector<const AudioVoice*> AudioSystem::VoicesOf(const AudioSource* source) const {
    std::vector<const AudioVoice*> out;
    for (auto& v : _voices)
        if (v.source.get() == source) out.push_back(&v);
    return out;
}

uint64_t AudioSystem::Start(AudioSource* source, AudioClip* clip, float volumeScale, bool loop) {
    if (!clip) return 0;
    AudioVoice v;
    v.id = _nextId++;
    v.source.Reset(source);
    v.clip.Reset(clip);
    v.volumeScale = volumeScale;
    v.loop = loop;
    Engine* e = Engine::CurrentOrNull();
    v.startFrame = e ? e->clock().frameCount : 0;
    _voices.push_back(v);
    return v.id;
}

AudioVoice* AudioSystem::FindVoice(uint64_t id) {
    for (auto& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioSystem::StopVoice(uint64_t id) {
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(), [id](const AudioVoice& v) { return v.id == id; }),
                  _voices.end());
}

void AudioSystem::StopAll(const AudioSource* source) {
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(),
                                 [source](const AudioVoice& v) { return v.source.get() == source; }),
                  _voices.end());
}

void AudioSystem::SetPausedAll(const AudioSource* source, bool paused) {
    // Touches present voices only; one started later begins unpaused.
    for (auto& v : _voices)
        if (v.source.get() == source) v.paused = paused;
}

void AudioSystem::EndOfFrame() {
    // A voice whose source or clip is gone has nothing left to play.
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(),
                                 [](const AudioVoice& v) { return !v.source || !v.clip; }),
                  _voices.end());
    // Comes after the clean-up, so voices without a source or clip go even while paused.
    if (_paused) return;
    Engine& e = Engine::Current();
    double dt = e.clock().unscaledDeltaTime;
    uint64_t frame = e.clock().frameCount;
    for (auto& v : _voices) {
        // A sound started this frame is heard from now on; its time starts next frame.
        if (v.paused || v.startFrame == frame) continue;
        v.position += dt;
        double length = v.clip->length();
        // Subtracting keeps the overshoot: in a 2 s loop, 2.03 becomes 0.03. With a zero length
        // the while would never end, hence the test.
        if (v.loop && length > 0) {
            while (v.position >= length) v.position -= length;
        }
    }
    // An empty clip that does not loop has length 0, so it goes here even if it was started this
    // frame.
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(),
                                 [](const AudioVoice& v) { return !v.loop && v.position >= v.clip->length(); }),
                  _voices.end());
}

void AudioListener::SetPause(bool paused) {
    if (Engine* e = Engine::CurrentOrNull()) e->Module<AudioSystem>().SetPaused(paused);
}

bool AudioListener::pause() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return false;
    // With no audio module there is nothing paused, so the answer is false.
    auto* a = e->FindModule<AudioSystem>();
    return a && a->paused();
}
