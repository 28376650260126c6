#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object/asset.h"

// A sound: mono float samples (-1..1) at 44.1 kHz. The game's sounds are
// synthesized here rather than shipped, so they are ours and tiny.
class AudioClip : public Asset {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    explicit AudioClip(std::vector<float> samples, int sampleRate = kSampleRate)
        : _samples(std::move(samples)), _sampleRate(sampleRate > 0 ? sampleRate : kSampleRate) {}

    const std::vector<float>& samples() const { return _samples; }
    int sampleRate() const { return _sampleRate; }
    size_t sampleCount() const { return _samples.size(); }
    float length() const { return static_cast<float>(_samples.size()) / _sampleRate; }
    // The sample at a time in seconds (0 outside the clip).
    float SampleAt(double seconds) const;

    // A sine tone gliding from `frequency` to `endFrequency` (0: no glide)
    // with a short attack and an exponential decay (decay 0: held flat).
    static std::unique_ptr<AudioClip> Tone(float frequency, float seconds, float volume = 0.8f,
                                           float endFrequency = 0.f, float decay = 0.f, float attack = 0.005f);
    // White noise through a one-pole low-pass (cutoff Hz), with an envelope
    // like Tone's; `seed` makes it repeatable.
    static std::unique_ptr<AudioClip> Noise(float seconds, float cutoff, float volume = 0.6f, float decay = 0.f,
                                            float attack = 0.005f, uint32_t seed = 1);
    // One clip after another.
    static std::unique_ptr<AudioClip> Concat(const AudioClip& a, const AudioClip& b);
    // Fades the ends of a loop into each other so it repeats without a click.
    void MakeSeamless(float crossfadeSeconds);

private:
    std::vector<float> _samples;
    int _sampleRate = kSampleRate;
};
