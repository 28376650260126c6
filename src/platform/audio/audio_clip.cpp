/*
 * Synthesizes sounds as floats and stores them as 16-bit samples. Tone and Noise shape each sample
 * with Envelope and hand the result to the constructor, which does the conversion. Concat and
 * MakeSeamless work on the stored samples directly. A stored set is never changed in place: each
 * edit builds a new one and swaps the pointer, so a player holding the old set keeps it intact.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Multiplies three gains: a linear rise over `attack`, a fall to about 37% after each `decay`
// seconds, and the release. An attack or decay of 0 leaves its gain at 1.
float Envelope(float t, float seconds, float attack, float decay) {
    float a = attack > 0.f ? std::min(t / attack, 1.f) : 1.f;
    float d = decay > 0.f ? std::exp(-t / decay) : 1.f;
    // A few milliseconds of release so a cut never clicks.
    float release = std::min((seconds - t) / 0.004f, 1.f);
    return a * d * std::max(release, 0.f);
}
}  // namespace

AudioClip::AudioClip(const std::vector<float>& samples, int sampleRate)
    : _sampleRate(sampleRate > 0 ? sampleRate : kSampleRate) {
    // Scaling by 32767 keeps both ends symmetric: -1 becomes -32767.
    Pcm pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.f, 1.f) * kFullScale));
    _pcm = std::make_shared<const Pcm>(std::move(pcm));
}

std::vector<float> AudioClip::samples() const {
    std::vector<float> out(_pcm->size());
    std::transform(_pcm->begin(), _pcm->end(), out.begin(), ToFloat);
    return out;
}

float AudioClip::SampleAt(double seconds) const {
    // Checked before the cast, as a negative value has no defined conversion to size_t.
    if (seconds < 0) return 0.f;
    auto i = static_cast<size_t>(seconds * _sampleRate);
    return i < _pcm->size() ? Sample(i) : 0.f;
}

std::unique_ptr<AudioClip> AudioClip::Tone(float frequency, float seconds, float volume, float endFrequency,
                                           float decay, float attack) {
    size_t n = static_cast<size_t>(std::max(seconds, 0.f) * kSampleRate);
    std::vector<float> s(n);
    double phase = 0;
    float end = endFrequency > 0.f ? endFrequency : frequency;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float f = frequency + (end - frequency) * (seconds > 0 ? t / seconds : 0.f);
        // The phase is summed step by step because the frequency changes; sin(2 pi f t) with a
        // gliding f would sweep too far.
        phase += 2.0 * std::numbers::pi * f / kSampleRate;
        s[i] = volume * Envelope(t, seconds, attack, decay) * static_cast<float>(std::sin(phase));
    }
    return std::make_unique<AudioClip>(std::move(s));
}

std::unique_ptr<AudioClip> AudioClip::Noise(float seconds, float cutoff, float volume, float decay, float attack,
                                            uint32_t seed) {
    size_t n = static_cast<size_t>(std::max(seconds, 0.f) * kSampleRate);
    std::vector<float> s(n);
    // The xorshift below never leaves 0, so a zero seed is replaced by 1.
    uint32_t state = seed ? seed : 1;
    // The share of the gap to the new input closed per sample: a 2500 Hz cutoff gives about 0.30.
    float alpha = 1.f - std::exp(-2.f * std::numbers::pi_v<float> * cutoff / kSampleRate);
    float low = 0.f;
    for (size_t i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float white = static_cast<float>(state) / 4294967295.f * 2.f - 1.f;
        low += alpha * (white - low);
        float t = static_cast<float>(i) / kSampleRate;
        s[i] = volume * Envelope(t, seconds, attack, decay) * low;
    }
    // A low-pass loses level; bring the peak back to the asked volume.
    float peak = 0.f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // Silent or empty noise is left alone, which avoids dividing by zero.
    if (peak > 1e-6f)
        for (float& v : s) v *= volume / peak;
    return std::make_unique<AudioClip>(std::move(s));
}

std::unique_ptr<AudioClip> AudioClip::Concat(const AudioClip& a, const AudioClip& b) {
    auto clip = std::make_unique<AudioClip>();
    Pcm s = *a._pcm;
    s.insert(s.end(), b._pcm->begin(), b._pcm->end());
    clip->_pcm = std::make_shared<const Pcm>(std::move(s));
    // The samples of `b` are not resampled, so both clips need the same rate.
    clip->_sampleRate = a.sampleRate();
    return clip;
}

void AudioClip::MakeSeamless(float crossfadeSeconds) {
    // At most half the clip, so the faded head fits within the part that is kept.
    size_t n = std::min(static_cast<size_t>(crossfadeSeconds * _sampleRate), _pcm->size() / 2);
    if (n == 0) return;
    // A new set of samples: a mixer may still be playing the old one.
    const Pcm& old = *_pcm;
    // The clip gets shorter by the fade: 2.05 s with a 0.05 s crossfade leaves about 2 s.
    size_t keep = old.size() - n;
    Pcm s(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(keep));
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / n;
        // At i = 0 this is old[keep], the sample that followed the new last one, so the wrap is
        // continuous; the head then takes over.
        s[i] = static_cast<int16_t>(std::lround(static_cast<float>(old[i]) * t + static_cast<float>(old[keep + i]) * (1.f - t)));
    }
    _pcm = std::make_shared<const Pcm>(std::move(s));
}
