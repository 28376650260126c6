#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/audio/audio_system.h"

void AudioMixer::Sync(const AudioSystem& audio) {
    // Each voice takes a handle on its clip's own samples, not a copy: a
    // music bed of many seconds is never held twice, and the device thread
    // never waits on a copy under the lock.
    std::vector<std::pair<const AudioVoice*, Samples>> heard;
    heard.reserve(audio.voices().size());
    for (const AudioVoice& v : audio.voices()) {
        AudioClip* clip = v.clip.get();
        if (!clip || !v.source) continue;
        heard.emplace_back(&v, Samples{clip->pcm(), clip->sampleRate()});
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _paused = audio.paused();
        _musicOff = audio.musicMuted();
        _levels = audio.levels();
        std::unordered_map<uint64_t, VoiceState> next;
        for (auto& [voice, samples] : heard) {
            const AudioVoice& v = *voice;
            VoiceState state;
            auto old = _voices.find(v.id);
            if (old != _voices.end()) state = old->second;
            else state.position = v.position;
            state.clip = samples;
            // The engine moved the voice somewhere we are not (a restart, a seek): follow it.
            if (state.engineSeen >= 0 && std::abs(v.position - state.position) > kResyncSeconds &&
                v.position != state.engineSeen)
                state.position = v.position;
            state.engineSeen = v.position;
            state.volume = std::clamp(v.EffectiveVolume(), 0.f, 1.f);
            state.loop = v.loop;
            state.paused = v.paused;
            state.music = v.source->music();
            next.emplace(v.id, std::move(state));
        }
        _voices = std::move(next);
    }
}

bool AudioMixer::MixVoice(VoiceState& v, float* bus, int frames) {
    const AudioClip::Pcm& s = *v.clip.data;
    const double length = static_cast<double>(s.size()) / v.clip.rate;
    const double dt = 1.0 / _deviceRate;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.loop) {
                v.ended = true;
                return false;
            }
            v.position = std::fmod(v.position, length);
        }
        double at = v.position * v.clip.rate;
        size_t k = static_cast<size_t>(at);
        float frac = static_cast<float>(at - static_cast<double>(k));
        float a = AudioClip::ToFloat(s[std::min(k, s.size() - 1)]);
        float b = AudioClip::ToFloat(k + 1 < s.size() ? s[k + 1] : (v.loop ? s[0] : int16_t{0}));
        bus[i] += (a + (b - a) * frac) * v.volume;
        v.position += dt;
    }
    return true;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.f);
    std::lock_guard<std::mutex> lock(_mutex);
    if (_paused || frames <= 0) return;
    _music.assign(static_cast<size_t>(frames), 0.f);
    _effects.assign(static_cast<size_t>(frames), 0.f);
    bool effectSounds = false;
    for (auto& [id, v] : _voices) {
        if (v.paused || v.ended || !v.clip.data || v.clip.data->empty()) continue;
        // Music switched off: its voices still move on, so switching it back picks up in time.
        const bool heard = MixVoice(v, v.music ? _music.data() : _effects.data(), frames);
        if (heard && !v.music && v.volume > 0.f) effectSounds = true;
    }
    // Ducking follows whether an effect plays, not its loudness: a soft
    // brush loop steps the music back as surely as a loud jingle does.
    const float target = effectSounds ? _levels.duck : 1.f;
    const float seconds = target < _duckGain ? _levels.duckAttack : _levels.duckRelease;
    const float step = seconds > 0.f ? 1.f / (seconds * static_cast<float>(_deviceRate)) : 1.f;
    const float musicLevel = _musicOff ? 0.f : _levels.music;
    for (int i = 0; i < frames; ++i) {
        _duckGain = _duckGain < target ? std::min(target, _duckGain + step) : std::max(target, _duckGain - step);
        // A soft limit instead of hard clipping when many sounds meet.
        out[i] = std::tanh(_effects[i] * _levels.effects + _music[i] * musicLevel * _duckGain);
    }
}

float AudioMixer::musicGain() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return (_musicOff ? 0.f : _levels.music) * _duckGain;
}
