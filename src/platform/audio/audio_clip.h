#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object/asset.h"

// A sound: mono samples (-1..1) at 44.1 kHz. The game's sounds are
// synthesized here rather than shipped, so they are ours and tiny.
//
// They are made in floats and kept as 16-bit samples, as a CD keeps its
// sound: the music beds are many seconds long, and half their memory buys
// nothing a player can hear. The kept samples are shared, never copied:
// the sound device's mixer reads the same ones the clip holds.
class AudioClip : public Asset {
public:
    static constexpr int kSampleRate = 44100;
    using Pcm = std::vector<int16_t>;
    static constexpr float kFullScale = 32767.f;
    static float ToFloat(int16_t s) { return static_cast<float>(s) * (1.f / kFullScale); }

    AudioClip() = default;
    // `samples` beyond -1..1 are clipped there.
    explicit AudioClip(const std::vector<float>& samples, int sampleRate = kSampleRate);

    // The samples as floats, a copy: for synthesis steps and checks.
    std::vector<float> samples() const;
    // The kept samples, shared with whoever plays them.
    const std::shared_ptr<const Pcm>& pcm() const { return _pcm; }
    float Sample(size_t i) const { return ToFloat((*_pcm)[i]); }
    int sampleRate() const { return _sampleRate; }
    size_t sampleCount() const { return _pcm->size(); }
    float length() const { return static_cast<float>(_pcm->size()) / _sampleRate; }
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
    std::shared_ptr<const Pcm> _pcm = std::make_shared<const Pcm>();
    int _sampleRate = kSampleRate;
};
