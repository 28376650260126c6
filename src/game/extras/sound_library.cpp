/*
 * Composes the game's effects and music as note patterns, renders them with the synth and keeps
 * the clips in the asset library under fixed names. Register has to run before Clip can find
 * anything. Playing goes another way: PlayCue takes the cue's number as an index into the sound
 * manager's custom clips, so that list must be in enum order.
 */
#include "game/extras/sound_library.h"

#include <string>

#include "game/extras/sound_management.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"
#include "platform/object/asset.h"

namespace DanfelHub {

namespace {

using Synth::Instrument;
using Synth::Note;
using Synth::Pattern;
using Synth::Wave;

// In the order of SoundCue, up to Coin. CueName indexes this by cue and Register pairs it with its
// makers by position, so a new cue needs its place in all three.
constexpr std::array<const char*, static_cast<size_t>(SoundCue::Coin)> kNames = {
    "cue_tape_laid", "cue_tape_torn", "cue_tape_undo", "cue_fill", "cue_stencil_press", "cue_rip", "cue_count_tick",
    "cue_win", "cue_fail", "cue_purchase", "cue_upgrade", "cue_refused", "cue_popup", "cue_panel_win", "cue_panel_fail"};
// Kept as strings for the life of the program, because CueName hands out pointers into them.
const std::array<std::string, kCoinSteps> kCoinNames = [] {
    std::array<std::string, kCoinSteps> names;
    for (int i = 0; i < kCoinSteps; ++i) names[i] = "cue_coin_" + std::to_string(i);
    return names;
}();

// The noise instruments here pass a cutoff of their own; the pitched ones take the default.
Instrument Make(Wave wave, float attack, float decay, float sustain, float release, float volume, float glide = 0.f,
                float cutoff = 4000.f) {
    return {wave, attack, decay, sustain, release, volume, glide, cutoff};
}

// --- effects: short patterns at 120 bpm (a beat is half a second) ---

Pattern Effect(std::vector<Instrument> instruments, std::vector<Note> notes) {
    // A note reads: start beat, length in beats, MIDI pitch, velocity, index into the instruments.
    // The pattern's length stays 0 here; only the music sets one.
    return {120.f, 0.f, std::move(instruments), std::move(notes)};
}

Pattern TapeLaid() {
    // Both layers start on beat 0, a low sine of 0.16 beats under a noise burst half as long.
    return Effect({Make(Wave::Sine, 0.002f, 0.08f, 0.f, 0.03f, 0.8f, -5.f), Make(Wave::Noise, 0.001f, 0.05f, 0.f, 0.02f, 0.35f, 0.f, 1200.f)},
                  {{0.f, 0.16f, 45.f, 1.f, 0}, {0.f, 0.08f, 60.f, 1.f, 1}});
}

Pattern TapeTorn() {
    // A quick zip of small bright crackles.
    std::vector<Note> notes;
    // The crackles alternate between the two noises and fade from 1 to 0.46. They start 0.045
    // beats apart, so the last begins 0.27 beats in, about 0.135 seconds.
    for (int i = 0; i < 7; ++i) notes.push_back({i * 0.045f, 0.03f, 60.f, 1.f - i * 0.09f, i % 2});
    return Effect({Make(Wave::Noise, 0.001f, 0.03f, 0.f, 0.01f, 0.5f, 0.f, 6000.f),
                   Make(Wave::Noise, 0.001f, 0.03f, 0.f, 0.01f, 0.45f, 0.f, 3500.f)},
                  std::move(notes));
}

Pattern TapeUndo() {
    return Effect({Make(Wave::Triangle, 0.01f, 0.3f, 0.f, 0.05f, 0.45f, -7.f)}, {{0.f, 0.4f, 76.f, 1.f, 0}});
}

Pattern Fill() {
    // Three rising bubbles, a glug into the brush.
    Instrument bubble = Make(Wave::Sine, 0.004f, 0.12f, 0.f, 0.04f, 0.5f, 6.f);
    return Effect({bubble}, {{0.f, 0.2f, 60.f, 0.8f, 0}, {0.22f, 0.2f, 64.f, 0.9f, 0}, {0.44f, 0.3f, 67.f, 1.f, 0}});
}

Pattern StencilPress() {
    return Effect({Make(Wave::Pluck, 0.002f, 0.25f, 0.f, 0.05f, 0.7f), Make(Wave::Noise, 0.001f, 0.04f, 0.f, 0.02f, 0.4f, 0.f, 2500.f),
                   Make(Wave::Sine, 0.002f, 0.1f, 0.f, 0.03f, 0.6f, -4.f)},
                  {{0.f, 0.3f, 67.f, 1.f, 0}, {0.f, 0.06f, 60.f, 1.f, 1}, {0.f, 0.2f, 43.f, 1.f, 2}});
}

Pattern Rip() {
    // A long tear that thins out, with a swoop up as the strip comes free.
    std::vector<Note> notes;
    // Sixteen bits of noise, 0.05 beats apart, fall from velocity 1 to 0.25. The last starts at
    // beat 0.75, while the swoop added next runs on to beat 1.2.
    for (int i = 0; i < 16; ++i) notes.push_back({i * 0.05f, 0.04f, 60.f, 1.f - i * 0.05f, i % 2});
    notes.push_back({0.f, 1.2f, 62.f, 0.7f, 2});
    return Effect({Make(Wave::Noise, 0.001f, 0.04f, 0.f, 0.01f, 0.55f, 0.f, 7000.f),
                   Make(Wave::Noise, 0.001f, 0.05f, 0.f, 0.01f, 0.45f, 0.f, 3000.f),
                   Make(Wave::Sine, 0.05f, 0.6f, 0.f, 0.1f, 0.25f, 12.f)},
                  std::move(notes));
}

Pattern CountTick() { return Effect({Make(Wave::Pluck, 0.001f, 0.08f, 0.f, 0.02f, 0.35f)}, {{0.f, 0.08f, 86.f, 1.f, 0}}); }

Pattern Win() {
    Instrument pluck = Make(Wave::Pluck, 0.003f, 0.5f, 0.f, 0.2f, 0.5f);
    Instrument bell = Make(Wave::Bell, 0.003f, 1.2f, 0.f, 0.4f, 0.35f);
    // C, E and G climb a quarter beat apart, then the C, E and G above them ring together from
    // beat 0.75.
    return Effect({pluck, bell}, {{0.f, 0.25f, 72.f, 1.f, 0}, {0.25f, 0.25f, 76.f, 1.f, 0}, {0.5f, 0.25f, 79.f, 1.f, 0},
                                  {0.75f, 1.5f, 84.f, 1.f, 0}, {0.75f, 1.5f, 88.f, 0.8f, 1}, {0.75f, 1.5f, 91.f, 0.7f, 1}});
}

Pattern Fail() {
    // Gentle, not scolding: a soft fall that ends on an open note.
    Instrument soft = Make(Wave::Triangle, 0.02f, 0.5f, 0.3f, 0.3f, 0.4f);
    // Each note is a semitone below the one before, from 67 down to 64, a quarter of a second
    // apart.
    return Effect({soft}, {{0.f, 0.45f, 67.f, 1.f, 0}, {0.5f, 0.45f, 66.f, 0.9f, 0}, {1.f, 0.45f, 65.f, 0.85f, 0},
                           {1.5f, 1.2f, 64.f, 0.8f, 0}});
}

Pattern Purchase() {
    Instrument bell = Make(Wave::Bell, 0.002f, 0.5f, 0.f, 0.2f, 0.4f);
    // The noise tick comes first and the bells climb over it; the last two start together at beat
    // 0.25.
    return Effect({bell, Make(Wave::Noise, 0.001f, 0.06f, 0.f, 0.02f, 0.25f, 0.f, 8000.f)},
                  {{0.f, 0.06f, 60.f, 1.f, 1}, {0.05f, 0.2f, 84.f, 1.f, 0}, {0.15f, 0.2f, 88.f, 1.f, 0}, {0.25f, 0.8f, 91.f, 1.f, 0},
                   {0.25f, 0.8f, 96.f, 0.6f, 0}});
}

Pattern Upgrade() {
    Instrument swoop = Make(Wave::Sine, 0.02f, 0.35f, 0.f, 0.05f, 0.35f, 12.f);
    Instrument pluck = Make(Wave::Pluck, 0.003f, 0.6f, 0.f, 0.3f, 0.45f);
    // The chord waits until beat 0.4, just after the swoop ends at 0.35.
    return Effect({swoop, pluck}, {{0.f, 0.35f, 67.f, 1.f, 0}, {0.4f, 1.f, 79.f, 1.f, 1}, {0.4f, 1.f, 83.f, 0.8f, 1},
                                   {0.4f, 1.f, 86.f, 0.8f, 1}});
}

Pattern Refused() {
    Instrument dull = Make(Wave::Triangle, 0.005f, 0.12f, 0.2f, 0.05f, 0.45f);
    // The second note is a semitone lower and starts 0.15 seconds after the first.
    return Effect({dull}, {{0.f, 0.12f, 50.f, 1.f, 0}, {0.3f, 0.18f, 49.f, 1.f, 0}});
}

Pattern Popup() {
    return Effect({Make(Wave::Noise, 0.12f, 0.2f, 0.f, 0.1f, 0.3f, 0.f, 1800.f), Make(Wave::Pluck, 0.003f, 0.4f, 0.f, 0.1f, 0.35f)},
                  {{0.f, 0.3f, 60.f, 1.f, 0}, {0.45f, 0.4f, 79.f, 1.f, 1}, {0.55f, 0.4f, 84.f, 0.8f, 1}});
}

Pattern PanelWin() {
    // A warm chord that rings out under the panel: the level is behind the player.
    Instrument bell = Make(Wave::Bell, 0.004f, 1.4f, 0.f, 0.5f, 0.3f);
    Instrument pad = Make(Wave::Triangle, 0.05f, 0.8f, 0.3f, 0.5f, 0.18f);
    // The pad holds a C major chord for 1.6 beats while the bells enter one by one, 0.12 beats
    // apart.
    return Effect({bell, pad}, {{0.f, 1.f, 79.f, 1.f, 0}, {0.12f, 1.f, 84.f, 0.9f, 0}, {0.24f, 1.4f, 88.f, 0.8f, 0},
                                {0.f, 1.6f, 60.f, 1.f, 1}, {0.f, 1.6f, 64.f, 1.f, 1}, {0.f, 1.6f, 67.f, 1.f, 1}});
}

Pattern PanelFail() {
    // Two soft low notes, a shrug rather than a buzzer: try again.
    Instrument soft = Make(Wave::Sine, 0.02f, 0.6f, 0.2f, 0.3f, 0.4f);
    return Effect({soft}, {{0.f, 0.4f, 60.f, 1.f, 0}, {0.45f, 0.9f, 55.f, 0.9f, 0}});
}

Pattern Coin(int step) {
    // Two bright bell notes; each coin of a bale a step up a major scale.
    static constexpr int kScale[kCoinSteps] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};
    // Step 0 plays 83 and then 88, five semitones up; step 7 adds 12 and plays 95 and 100, an
    // octave higher. The remainder keeps the index inside the scale.
    const float base = 83.f + kScale[step % kCoinSteps];
    Instrument bell = Make(Wave::Bell, 0.002f, 0.35f, 0.f, 0.1f, 0.4f);
    return Effect({bell}, {{0.f, 0.12f, base, 1.f, 0}, {0.12f, 0.5f, base + 5.f, 1.f, 0}});
}

// --- music: eight-bar loops from a chord list ---

struct Chord {
    int root;                // MIDI pitch of the bass note
    // Both the pad and the arpeggio skip a 0, which makes it a rest and not a very low note.
    std::array<int, 4> tones;  // MIDI pitches in the middle register (0: none)
};

// Each chord is held for its whole span less a quarter beat, so four-beat chords last 3.75 and
// leave a small gap before the change.
void AddPad(Pattern& p, const std::vector<Chord>& chords, int beatsPerChord, int instrument, float velocity) {
    for (size_t c = 0; c < chords.size(); ++c)
        for (int tone : chords[c].tones)
            if (tone) p.notes.push_back({static_cast<float>(c * beatsPerChord), static_cast<float>(beatsPerChord) - 0.25f,
                                         static_cast<float>(tone), velocity, instrument});
}

// The beats are offsets inside each chord: with four-beat chords and offsets 0 and 2.5, the third
// chord gets bass notes at beats 8 and 10.5.
void AddBass(Pattern& p, const std::vector<Chord>& chords, int beatsPerChord, const std::vector<float>& beats,
             int instrument) {
    for (size_t c = 0; c < chords.size(); ++c)
        for (float b : beats)
            p.notes.push_back({c * beatsPerChord + b, 1.5f, static_cast<float>(chords[c].root), 1.f, instrument});
}

// Chord tones walked up and down in eighths (or quarters), an octave up.
void AddArpeggio(Pattern& p, const std::vector<Chord>& chords, int beatsPerChord, float step,
                 const std::vector<int>& order, int instrument) {
    // Counts on across chords, and over rests as well, so the walk and its accents keep time. An
    // order as long as the steps in one chord starts afresh on every chord.
    int k = 0;
    for (size_t c = 0; c < chords.size(); ++c)
        for (float b = 0.f; b < beatsPerChord - 1e-3f; b += step, ++k) {
            // For the tones 60, 64, 67, 0 and the map's order this gives 72, 76, 79, 76, a rest,
            // 79, 76, 79.
            const int tone = chords[c].tones[order[k % order.size()] % 4];
            if (!tone) continue;
            p.notes.push_back({c * beatsPerChord + b, step, static_cast<float>(tone + 12),
                               (k % 2 == 0) ? 1.f : 0.7f, instrument});
        }
}

Pattern MapMusic() {
    // Sunny and walking: C - Am - F - G twice, 100 bpm, with a shaker.
    Pattern p;
    p.bpm = 100.f;
    // The second round adds a fourth tone to each chord, which fills the rest the arpeggio leaves
    // in the first round.
    const std::vector<Chord> chords = {{48, {60, 64, 67, 0}}, {45, {60, 64, 69, 0}}, {41, {60, 65, 69, 0}},
                                       {43, {59, 62, 67, 0}}, {48, {60, 64, 67, 72}}, {45, {60, 64, 69, 72}},
                                       {41, {60, 65, 69, 72}}, {43, {59, 62, 67, 71}}};
    // Eight chords of four beats make 32 beats, 19.2 seconds at 100 bpm. Notes are placed by the
    // same four beats, so the two must change together.
    p.lengthBeats = static_cast<float>(chords.size() * 4);
    // The calls below refer to these by position: 0 pad, 1 bass, 2 arpeggio, 3 shaker, 4 tune.
    p.instruments = {Make(Wave::Triangle, 0.4f, 1.f, 0.55f, 0.8f, 0.09f), Make(Wave::Sine, 0.01f, 0.6f, 0.2f, 0.2f, 0.4f),
                     Make(Wave::Pluck, 0.003f, 0.35f, 0.f, 0.15f, 0.2f), Make(Wave::Noise, 0.003f, 0.05f, 0.f, 0.02f, 0.05f, 0.f, 8000.f),
                     Make(Wave::Bell, 0.004f, 0.9f, 0.f, 0.3f, 0.16f)};
    AddPad(p, chords, 4, 0, 1.f);
    AddBass(p, chords, 4, {0.f, 2.5f}, 1);
    AddArpeggio(p, chords, 4, 0.5f, {0, 1, 2, 1, 3, 2, 1, 2}, 2);
    // Two shakes a beat, a quarter beat after each eighth; the last falls at 31.75 and ends inside
    // the loop.
    for (int b = 0; b < p.lengthBeats * 2; ++b)
        p.notes.push_back({b * 0.5f + 0.25f, 0.1f, 60.f, b % 2 ? 0.6f : 1.f, 3});
    // A little tune on top, every other bar.
    const float tune[][2] = {{0.f, 79.f}, {1.f, 76.f}, {2.f, 79.f}, {8.f, 81.f}, {9.f, 79.f}, {10.f, 76.f},
                             {16.f, 77.f}, {17.f, 76.f}, {18.f, 74.f}, {24.f, 74.f}, {25.f, 76.f}, {26.f, 79.f}};
    for (auto [beat, pitch] : tune) p.notes.push_back({beat, 0.9f, pitch, 1.f, 4});
    return p;
}

Pattern LevelMusic() {
    // Calm for careful work: Fmaj7 - Dm7 - Bbmaj7 - C, 80 bpm, quarter-note plucks.
    Pattern p;
    p.bpm = 80.f;
    const std::vector<Chord> chords = {{41, {57, 60, 64, 65}}, {38, {57, 60, 62, 65}}, {46, {57, 62, 65, 70}},
                                       {48, {55, 60, 64, 67}}};
    // Four chords of eight beats again give 32 beats, 24 seconds at 80 bpm.
    p.lengthBeats = static_cast<float>(chords.size() * 8);
    p.instruments = {Make(Wave::Triangle, 0.8f, 2.f, 0.6f, 1.2f, 0.07f), Make(Wave::Sine, 0.02f, 1.2f, 0.3f, 0.4f, 0.35f),
                     Make(Wave::Pluck, 0.004f, 0.6f, 0.f, 0.3f, 0.16f)};
    AddPad(p, chords, 8, 0, 1.f);
    AddBass(p, chords, 8, {0.f, 4.f}, 1);
    AddArpeggio(p, chords, 8, 1.f, {0, 2, 1, 3, 2, 1, 3, 2}, 2);
    return p;
}

// A clip already stored under the name wins, and make runs only when there is none, so registering
// twice renders nothing again. The template parameter hides the instrument function of the same
// name in here.
template <class Make>
AudioClip* AddIfMissing(AssetLibrary& library, const std::string& name, Make make) {
    if (auto* clip = library.Find<AudioClip>(name)) return clip;
    return library.Add(name, make());
}

}  // namespace

namespace SoundLibrary {

const char* CueName(SoundCue cue) {
    const int i = static_cast<int>(cue);
    // Coin cues take their names by distance from Coin, so Coin + 3 gives cue_coin_3. This needs
    // no more than kCoinSteps values between Coin and Count. A value outside the enum's range gets
    // an empty name.
    if (i >= static_cast<int>(SoundCue::Coin) && i < static_cast<int>(SoundCue::Count))
        return kCoinNames[i - static_cast<int>(SoundCue::Coin)].c_str();
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : "";
}

// Null until a clip of that name is in the library.
AudioClip* Clip(AssetLibrary& library, SoundCue cue) { return library.Find<AudioClip>(CueName(cue)); }

void Register(AssetLibrary& library) {
    using Make = Pattern (*)();
    // Must stay in the order of kNames, or a cue would be stored under another's name. A maker
    // left out at the end would be a null pointer, called when its clip is rendered.
    const std::array<Make, kNames.size()> makers = {TapeLaid, TapeTorn, TapeUndo, Fill, StencilPress, Rip, CountTick,
                                                    Win, Fail, Purchase, Upgrade, Refused, Popup, PanelWin, PanelFail};
    for (size_t i = 0; i < makers.size(); ++i)
        AddIfMissing(library, kNames[i], [&] { return Synth::Render(makers[i](), false); });
    for (int i = 0; i < kCoinSteps; ++i)
        AddIfMissing(library, kCoinNames[i], [&] { return Synth::Render(Coin(i), false); });
    AddIfMissing(library, kMapMusic, [] { return Synth::Render(MapMusic(), true, 0.8f); });
    AddIfMissing(library, kLevelMusic, [] { return Synth::Render(LevelMusic(), true, 0.8f); });
}

}  // namespace SoundLibrary

void PlayCue(SoundCue cue) {
    SoundManagement* manager = SoundManagement::Instance.get();
    const int index = static_cast<int>(cue);
    // With no manager, or a list too short for this cue, the call is silent, so callers need no
    // check of their own.
    if (!manager || index < 0 || index >= static_cast<int>(manager->customAudioClips.size())) return;
    if (!manager->customAudioClips[index]) return;
    manager->PlayCustomSound(index);
}

void PlayCoin(int n) {
    // A count past the scale stays on the top step and a negative one on the first, which keeps
    // the cue between Coin and the last coin step.
    const int step = n < 0 ? 0 : (n >= kCoinSteps ? kCoinSteps - 1 : n);
    PlayCue(static_cast<SoundCue>(static_cast<int>(SoundCue::Coin) + step));
}

}  // namespace DanfelHub
