/*
 * Plays clips through audio sources on an engine stepped by hand, and reads the audio system's
 * list of voices instead of listening to sound. Playing adds a voice, each step moves its position
 * on, and stopping, disabling or destroying the source takes its voices off the list. The later
 * tests need no playback: they check a clip's samples directly, for pitch, range, 16-bit storage
 * and loop seams.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/default_clips.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"

namespace {
// Positions below are counted in these steps: five frames make 0.1 seconds.
constexpr float kDt = 0.02f;

class AudioTest : public testing::Test {
protected:
    AudioClip* MakeClip(const char* name, float seconds) {
        return AssetLibrary::Current().Add(name, AudioClip::Tone(440.f, seconds));
    }
    AudioSource* MakeSource(AudioClip* clip, bool loop = false) {
        auto* s = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        // Turned off so that a voice appears only when a test asks for one, which keeps the voice
        // counts exact.
        s->SetPlayOnAwake(false);
        s->SetClip(clip);
        s->SetLoop(loop);
        return s;
    }
    // The live list, not a copy: voices leave it as they end, so check its size before indexing
    // after a step.
    const std::vector<AudioVoice>& voices() { return AudioSystem::Current().voices(); }

    Engine engine;
};
}  // namespace

TEST_F(AudioTest, TwoOneShotsInAFrameOverlapAsTwoVoices) {
    AudioClip* click = MakeClip("click", 0.5f);
    // The source has no clip of its own; each one-shot brings the clip it plays.
    AudioSource* source = MakeSource(nullptr);
    source->PlayOneShot(click);
    source->PlayOneShot(click, 0.5f);
    ASSERT_EQ(voices().size(), 2u);
    EXPECT_NE(voices()[0].id, voices()[1].id);
    EXPECT_FLOAT_EQ(voices()[1].EffectiveVolume(), 0.5f);
    engine.RunFrames(5, kDt);
    ASSERT_EQ(voices().size(), 2u);
    EXPECT_NEAR(voices()[0].position, 5 * kDt, 1e-6);
    EXPECT_NEAR(voices()[1].position, 5 * kDt, 1e-6);
    EXPECT_TRUE(source->isPlaying());
    // With the 0.1 seconds already played this makes 0.7, past the end of the 0.5 second clip.
    engine.RunSeconds(0.6f, kDt);
    EXPECT_TRUE(voices().empty()) << "one-shots end with their clip";
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, GlobalPauseHoldsEveryVoice) {
    AudioSource* source = MakeSource(MakeClip("tape", 1.f), true);
    source->Play();
    engine.RunFrames(3, kDt);
    double before = voices().at(0).position;
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    // A one-shot started during the pause is listed at once but waits at position 0.
    source->PlayOneShot(MakeClip("coin", 0.2f));
    engine.RunFrames(10, kDt);
    ASSERT_EQ(voices().size(), 2u);
    // Compared exactly, because a held voice is not advanced at all, not even by a rounding error.
    EXPECT_EQ(voices()[0].position, before);
    EXPECT_EQ(voices()[1].position, 0.0);
    AudioListener::SetPause(false);
    engine.RunFrames(2, kDt);
    EXPECT_NEAR(voices()[0].position, before + 2 * kDt, 1e-6);
}

TEST_F(AudioTest, PlayPauseStopAndLooping) {
    AudioSource* source = MakeSource(MakeClip("brushing", 0.1f), true);
    source->Play();
    source->Play();
    EXPECT_EQ(voices().size(), 1u) << "Play restarts the source's own voice";
    engine.RunFrames(8, kDt);  // 0.16 s into a 0.1 s loop
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_NEAR(source->time(), 0.06f, 1e-4f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Had the voice kept running, these frames would have taken it from 0.06 to 0.12, which wraps
    // to 0.02.
    engine.RunFrames(3, kDt);
    EXPECT_NEAR(source->time(), 0.06f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // Uses the source's own clip yet gets a voice of its own, so Stop has two voices to end.
    source->PlayOneShot(source->clip());
    source->Stop();
    EXPECT_TRUE(voices().empty()) << "Stop ends one-shots too";
    source->Play();
    source->SetEnabled(false);
    EXPECT_TRUE(voices().empty()) << "a disabled source falls silent";
}

TEST_F(AudioTest, PlayOnAwakeAndDestroyedSources) {
    AudioClip* clip = MakeClip("loop", 1.f);
    auto* object = SceneObject::Create("Speaker");
    // Inactive before the component is added, so that the clip can be set before the source wakes.
    // Activating the object is then what starts the voice.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
    EXPECT_TRUE(voices().empty());
    object->SetActive(true);
    EXPECT_EQ(voices().size(), 1u);
    Destroy(object);
    // The step lets the destruction take effect before the voices are counted.
    engine.Step(kDt);
    EXPECT_TRUE(voices().empty());
}

TEST(AudioClip, ToneHasItsPitchAndStaysInRange) {
    auto tone = AudioClip::Tone(440.f, 1.f, 0.8f);
    EXPECT_EQ(tone->sampleCount(), 44100u);
    int crossings = 0;
    float peak = 0;
    const std::vector<float> s = tone->samples();
    for (size_t i = 1; i < s.size(); ++i) {
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
        peak = std::max(peak, std::abs(s[i]));
    }
    // A sine crosses zero twice a cycle, so 440 cycles give 880 crossings; the slack covers the
    // two ends.
    EXPECT_NEAR(crossings, 880, 4);
    // Kept in 16 bits: within one step of the asked volume.
    EXPECT_LE(peak, 0.8f + 1.f / AudioClip::kFullScale);
    EXPECT_GT(peak, 0.7f);
}

// A clip keeps its samples to 16 bits: each within half a step of what was
// made, what is out of range clipped to full scale; a clip's loop seam and
// a concatenation make new samples and leave the ones a mixer may be
// playing as they were.
TEST(AudioClip, KeepsSamplesToSixteenBitsAndSharesThem) {
    // 1.7 and -3 are out of range and must clip. 1e-6 is smaller than half a 16-bit step, about
    // 1.5e-5, so it may be kept as zero.
    const std::vector<float> made = {0.f, 0.25f, -0.5f, 1.f, -1.f, 1.7f, -3.f, 1e-6f};
    AudioClip clip(made);
    const std::vector<float> kept = clip.samples();
    ASSERT_EQ(kept.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_NEAR(kept[i], std::clamp(made[i], -1.f, 1.f), 0.5f / AudioClip::kFullScale) << i;
    // Both ends clip to the same size, so -32768 is not used.
    EXPECT_EQ((*clip.pcm())[5], 32767);
    EXPECT_EQ((*clip.pcm())[6], -32767);

    auto playing = clip.pcm();  // what a mixer would hold
    // A seam two samples long: the clip goes from 8 samples to 6. The buffer taken above must keep
    // its 8, so the clip has to switch to a new buffer instead of editing the old one.
    clip.MakeSeamless(2.f / AudioClip::kSampleRate);
    EXPECT_EQ(clip.sampleCount(), made.size() - 2);
    EXPECT_NE(clip.pcm(), playing);
    EXPECT_EQ(playing->size(), made.size());

    auto both = AudioClip::Concat(clip, AudioClip(made));
    EXPECT_EQ(both->sampleCount(), clip.sampleCount() + made.size());
    // The first clip fills places 0 to 5, so place 9 holds made[3], which is 1 and survives 16
    // bits exactly.
    EXPECT_EQ(both->Sample(clip.sampleCount() + 3), 1.f);
}

TEST(DefaultClips, AllSixAreMadeAudibleAndInRange) {
    Engine engine;
    DefaultClips::Register(AssetLibrary::Current());
    for (const char* name : {DefaultClips::kClick, DefaultClips::kSplash, DefaultClips::kKnock,
                             DefaultClips::kBrushingLoop, DefaultClips::kTapeUnrollingLoop, DefaultClips::kCoin}) {
        SCOPED_TRACE(name);
        auto* clip = AssetLibrary::Current().Find<AudioClip>(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.03f);
        float peak = 0;
        for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.f);
    }
    // Loops join without a jump between their last and first samples.
    auto* loop = AssetLibrary::Current().Find<AudioClip>(DefaultClips::kBrushingLoop);
    // A larger jump at the join could be heard as a click on every pass.
    EXPECT_LT(std::abs(loop->samples().back() - loop->samples().front()), 0.1f);
}
