#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

// A small synthesizer and step sequencer: every note the game plays, its
// music and its jingles, is rendered here from a few instruments and a list
// of notes, so no sound is shipped or downloaded.
namespace Synth {

enum class Wave {
    Sine,
    Triangle,
    Pluck,  // a sine with a bright second partial that dies first: marimba, kalimba
    Bell,   // a sine with an inharmonic partial: chimes, coins
    Noise,  // low-passed noise at the note's cutoff: shakers, swishes
};

struct Instrument {
    Wave wave = Wave::Sine;
    float attack = 0.005f;   // seconds to full level
    float decay = 0.2f;      // seconds from full level down to the sustain level
    float sustain = 0.f;     // level held while the note lasts, 0..1
    float release = 0.08f;   // seconds of fade after the note ends
    float volume = 0.5f;
    float glide = 0.f;       // semitones the pitch slides over the note (a swoop)
    float cutoff = 4000.f;   // Noise: the low-pass cutoff, Hz
};

struct Note {
    float beat = 0.f;     // start, in beats from the pattern's start
    float beats = 1.f;    // length, in beats
    float pitch = 60.f;   // MIDI note number (60 = middle C); fractions allowed
    float velocity = 1.f;
    int instrument = 0;   // index into the pattern's instruments
};

struct Pattern {
    float bpm = 100.f;
    float lengthBeats = 0.f;  // 0: the last note's end plus its release
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
};

// The frequency of a MIDI note number, in Hz (69 = A 440).
float Frequency(float pitch);
// Seconds a beat lasts at this tempo.
inline float BeatSeconds(float bpm) { return bpm > 0.f ? 60.f / bpm : 0.f; }

// Renders the pattern into a clip of lengthBeats beats. With `loop`, tails
// that run past the end come back in at the start, so the clip repeats
// without a seam; the peak is brought to `peak` when it would be louder.
std::unique_ptr<AudioClip> Render(const Pattern& pattern, bool loop, float peak = 0.9f);

// Adds one note into `out` from sample `start` (wrapping when `wrap`).
void AddNote(std::vector<float>& out, size_t start, float seconds, float frequency, float velocity,
             const Instrument& instrument, bool wrap, unsigned seed);

}  // namespace Synth
