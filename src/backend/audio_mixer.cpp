/*
 * Turns a per-frame snapshot of the engine's voices into mono samples. Sync copies what the mix
 * needs into the voice map, and Mix reads that map from the audio thread while moving each voice's
 * own play head. One mutex guards the map, so Mix touches no engine objects.
 */
#include "backend/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/audio/audio_system.h"

// Copies a clip's samples on first use and shares that copy between its voices, so the audio
// thread never reads the engine's own vector.
AudioMixer::Samples AudioMixer::ClipSamples(uint64_t clipId, const std::vector<float>& samples, int rate) {
    auto it = _clips.find(clipId);
    // Clips are made once; a different length means it was rebuilt.
    if (it != _clips.end() && it->second.data->size() == samples.size()) return it->second;
    Samples s{std::make_shared<const std::vector<float>>(samples), rate};
    _clips[clipId] = s;
    return s;
}

void AudioMixer::Sync(const AudioSystem& audio) {
    std::lock_guard<std::mutex> lock(_mutex);
    _paused = audio.paused();
    std::unordered_map<uint64_t, VoiceState> next;
    for (const AudioVoice& v : audio.voices()) {
        AudioClip* clip = v.clip.get();
        if (!clip || !v.source) continue;
        VoiceState state;
        auto old = _voices.find(v.id);
        // A known voice keeps the play head Mix has advanced; a new one starts at the engine's
        // position, and its engineSeen of -1 skips the resync test below.
        if (old != _voices.end()) state = old->second;
        else state.position = v.position;
        state.clip = ClipSamples(clip->instanceId(), clip->samples(), clip->sampleRate());
        // The engine moved the voice somewhere we are not (a restart, a seek): follow it.
        if (state.engineSeen >= 0 && std::abs(v.position - state.position) > kResyncSeconds &&
            v.position != state.engineSeen)
            state.position = v.position;
        state.engineSeen = v.position;
        state.volume = std::clamp(v.EffectiveVolume(), 0.f, 1.f);
        state.loop = v.loop;
        state.paused = v.paused;
        next.emplace(v.id, std::move(state));
    }
    // Voices missing from the snapshot disappear here, so they stop sounding at the next Mix.
    _voices = std::move(next);
    // Clips no voice plays any more are let go.
    for (auto it = _clips.begin(); it != _clips.end();) {
        bool used = std::any_of(_voices.begin(), _voices.end(),
                                [&](const auto& kv) { return kv.second.clip.data == it->second.data; });
        it = used ? std::next(it) : _clips.erase(it);
    }
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.f);
    std::lock_guard<std::mutex> lock(_mutex);
    if (_paused) return;
    const double dt = 1.0 / _deviceRate;
    for (auto& [id, v] : _voices) {
        if (v.paused || v.ended || !v.clip.data || v.clip.data->empty()) continue;
        const std::vector<float>& s = *v.clip.data;
        const double length = static_cast<double>(s.size()) / v.clip.rate;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                // The remainder keeps the overshoot, so a loop does not drift: at 1.25 s in a 1 s
                // clip, play goes on from 0.25 s.
                v.position = std::fmod(v.position, length);
            }
            // Reads between two samples. A 22050 Hz clip on a 44100 Hz device moves half a sample
            // per frame, so every second output is the mean of two neighbours.
            double at = v.position * v.clip.rate;
            size_t k = static_cast<size_t>(at);
            float frac = static_cast<float>(at - static_cast<double>(k));
            float a = s[std::min(k, s.size() - 1)];
            // Past the last sample a loop blends into its first one, and a single play fades to
            // zero.
            float b = k + 1 < s.size() ? s[k + 1] : (v.loop ? s[0] : 0.f);
            out[i] += (a + (b - a) * frac) * v.volume;
            v.position += dt;
        }
    }
    // A soft limit instead of hard clipping when many sounds meet.
    for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
}
