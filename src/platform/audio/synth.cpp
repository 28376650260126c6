/*
 * Turns a list of notes into one buffer of samples and hands it to a clip. Render sizes the buffer
 * from tempo and length, AddNote mixes each note with a valid instrument into it by addition, and
 * Envelope gives the loudness at each sample. Scaling to the peak comes last, because the sum of
 * overlapping notes is known only then.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Synth {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Attack, decay to sustain, hold for the note, release after it.
float Envelope(float t, float noteSeconds, const Instrument& in) {
    auto level = [&](float at) {
        if (at < in.attack) return in.attack > 0.f ? at / in.attack : 1.f;
        const float d = at - in.attack;
        // The decay needs a length to divide by. Without one the level goes straight to sustain,
        // or stays full when sustain is 0, so such a note is still heard.
        if (in.decay <= 0.f) return in.sustain > 0.f ? in.sustain : 1.f;
        // Exponential fall towards the sustain level.
        return in.sustain + (1.f - in.sustain) * std::exp(-4.f * d / in.decay);
    };
    if (t < noteSeconds) return level(t);
    const float r = t - noteSeconds;
    if (in.release <= 0.f || r >= in.release) return 0.f;
    // The fade starts from the level reached when the note ended, not from sustain, so a note cut
    // off during its attack or decay has no jump.
    return level(noteSeconds) * (1.f - r / in.release);
}

}  // namespace

float Frequency(float pitch) { return 440.f * std::pow(2.f, (pitch - 69.f) / 12.f); }

void AddNote(std::vector<float>& out, size_t start, float seconds, float frequency, float velocity,
             const Instrument& in, bool wrap, unsigned seed) {
    if (out.empty()) return;
    const int rate = AudioClip::kSampleRate;
    // The release is rendered on top of the note's own length, so the tail runs past seconds.
    const size_t n = static_cast<size_t>((seconds + in.release) * rate);
    double phase = 0, phase2 = 0;
    // The + 1 gives seed 0 a non-zero state; xorshift would stay at 0 forever from a zero state.
    uint32_t state = seed * 2654435761u + 1u;
    float low = 0.f;
    const float alpha = 1.f - std::exp(-2.f * std::numbers::pi_v<float> * in.cutoff / rate);
    for (size_t i = 0; i < n; ++i) {
        size_t at = start + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        const float t = static_cast<float>(i) / rate;
        const float env = Envelope(t, seconds, in);
        const float glide = seconds > 0.f ? in.glide * std::min(t / seconds, 1.f) : 0.f;
        const double f = frequency * std::pow(2.0, glide / 12.0);
        // Phase is accumulated rather than computed from t, so a gliding frequency bends the pitch
        // without breaks in the wave.
        phase += kTau * f / rate;
        float s = 0.f;
        switch (in.wave) {
            case Wave::Sine: s = static_cast<float>(std::sin(phase)); break;
            case Wave::Triangle: {
                const double x = std::fmod(phase / kTau, 1.0);
                // x runs 0..1 over a cycle: 0 gives 1, 0.25 gives 0, 0.5 gives -1.
                s = static_cast<float>(4.0 * std::abs(x - 0.5) - 1.0);
                break;
            }
            case Wave::Pluck:
                s = static_cast<float>(std::sin(phase) + 0.35 * std::exp(-t * 18.f) * std::sin(2.0 * phase));
                break;
            case Wave::Bell:
                phase2 += kTau * f * 2.76 / rate;
                s = static_cast<float>(std::sin(phase) + 0.4 * std::exp(-t * 9.f) * std::sin(phase2));
                break;
            case Wave::Noise: {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                const float white = static_cast<float>(state) / 4294967295.f * 2.f - 1.f;
                low += alpha * (white - low);
                s = low * 2.5f;
                break;
            }
        }
        out[at] += s * env * in.volume * velocity;
    }
}

std::unique_ptr<AudioClip> Render(const Pattern& p, bool loop, float peak) {
    const float beat = BeatSeconds(p.bpm);
    float lengthBeats = p.lengthBeats;
    if (lengthBeats <= 0.f) {
        float end = 0.f;
        for (const Note& n : p.notes) {
            const float release = n.instrument >= 0 && n.instrument < static_cast<int>(p.instruments.size())
                                      ? p.instruments[n.instrument].release
                                      : 0.f;
            // Release is in seconds and is converted to beats here: at 100 bpm a beat is 0.6 s, so
            // a 0.08 s release adds about 0.13 beats.
            end = std::max(end, n.beat + n.beats + release / std::max(beat, 1e-6f));
        }
        lengthBeats = end;
    }
    std::vector<float> out(static_cast<size_t>(lengthBeats * beat * AudioClip::kSampleRate));
    unsigned seed = 1;
    for (const Note& n : p.notes) {
        if (n.instrument < 0 || n.instrument >= static_cast<int>(p.instruments.size())) continue;
        const size_t start = static_cast<size_t>(n.beat * beat * AudioClip::kSampleRate);
        if (start >= out.size() && !loop) continue;
        // A looping note may start beyond the end and is folded back in; the empty check avoids a
        // modulo by zero. The seed advances per rendered note, so noise notes differ from each
        // other yet repeat on every render.
        AddNote(out, loop && !out.empty() ? start % out.size() : start, n.beats * beat, Frequency(n.pitch),
                n.velocity, p.instruments[n.instrument], loop, seed++);
    }
    float top = 0.f;
    for (float v : out) top = std::max(top, std::abs(v));
    // Only ever turns down: a top of 1.8 with peak 0.9 halves all samples, while a quieter mix
    // keeps its level.
    if (top > peak && top > 0.f)
        for (float& v : out) v *= peak / top;
    return std::make_unique<AudioClip>(std::move(out));
}

}  // namespace Synth
