/*
 * Renders small note patterns to clips and measures the samples: peaks show when a note sounds and
 * how loud it is, and zero crossings show its pitch. Beats turn into sample positions through the
 * tempo, so each test picks a tempo that keeps those sums simple.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/synth.h"

namespace {

// Zero crossings per second of a stretch: twice the frequency of a pure tone.
float CrossingsPerSecond(const std::vector<float>& s, size_t from, size_t to) {
    // The range must lie within s and must not be empty, as neither is checked here. Zero counts
    // as positive.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0.f) != (s[i] < 0.f)) ++n;
    return n * static_cast<float>(AudioClip::kSampleRate) / static_cast<float>(to - from);
}

// An end past the last sample is cut to the clip's length, and an empty range gives 0.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0.f;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

TEST(Synth, PitchesFollowTheEqualTemperedScale) {
    struct Case { float pitch, hz; };
    // Twelve steps make an octave: 57 is twelve below 69, so 440 halves to 220.
    for (auto c : {Case{69.f, 440.f}, Case{57.f, 220.f}, Case{60.f, 261.63f}, Case{81.f, 880.f}})
        EXPECT_NEAR(Synth::Frequency(c.pitch), c.hz, 0.01f) << c.pitch;
}

TEST(Synth, ANotePlaysItsPitchAtItsBeatAndFadesAfterItsRelease) {
    Synth::Pattern p;
    p.bpm = 120.f;  // half a second a beat
    p.lengthBeats = 4.f;
    p.instruments = {{Synth::Wave::Sine, 0.005f, 0.f, 1.f, 0.1f, 0.5f}};
    // Starts at beat 1 and lasts one beat, so it sounds from 0.5 to 1 second.
    p.notes = {{1.f, 1.f, 69.f, 1.f, 0}};
    auto clip = Synth::Render(p, false);
    const auto& s = clip->samples();
    ASSERT_EQ(s.size(), static_cast<size_t>(2 * AudioClip::kSampleRate));
    const size_t second = AudioClip::kSampleRate;
    EXPECT_EQ(Peak(s, 0, second / 2), 0.f);                             // before beat 1
    // The 2000 samples left out at each end, about 45 ms, keep the note's start and release out of
    // the reading.
    EXPECT_NEAR(Peak(s, second / 2 + 2000, second - 2000), 0.5f, 0.01f);  // held at its volume
    EXPECT_NEAR(CrossingsPerSecond(s, second / 2 + 2000, second - 2000), 880.f, 10.f);
    EXPECT_EQ(Peak(s, second + second / 10 + 10, s.size()), 0.f);      // gone after the release
}

TEST(Synth, ALoopBringsTheTailOfItsLastNoteBackToItsStart) {
    Synth::Pattern p;
    p.bpm = 60.f;
    p.lengthBeats = 2.f;
    p.instruments = {{Synth::Wave::Sine, 0.005f, 0.f, 1.f, 0.5f, 0.5f}};
    p.notes = {{1.5f, 0.5f, 69.f, 1.f, 0}};  // ends exactly at the loop's end; its release runs on
    const auto once = Synth::Render(p, false);
    const auto loop = Synth::Render(p, true);
    const size_t tenth = AudioClip::kSampleRate / 10;
    ASSERT_EQ(loop->sampleCount(), static_cast<size_t>(2 * AudioClip::kSampleRate));
    // Silent without looping, so sound here in the loop can only be the wrapped release.
    EXPECT_EQ(Peak(once->samples(), 0, tenth), 0.f);
    EXPECT_GT(Peak(loop->samples(), 0, tenth), 0.2f);
}

TEST(Synth, ALoudChordIsBroughtDownToThePeakAskedFor) {
    Synth::Pattern p;
    p.bpm = 120.f;
    p.instruments = {{Synth::Wave::Triangle, 0.005f, 0.f, 1.f, 0.05f, 0.8f}};
    // Four notes at 0.8 together could add up to 3.2, far above full scale.
    for (float pitch : {60.f, 64.f, 67.f, 72.f}) p.notes.push_back({0.f, 1.f, pitch, 1.f, 0});
    auto clip = Synth::Render(p, false, 0.7f);
    EXPECT_NEAR(Peak(clip->samples(), 0, clip->sampleCount()), 0.7f, 1e-4f);
}

}  // namespace
