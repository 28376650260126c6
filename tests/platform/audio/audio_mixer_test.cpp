#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"

namespace {

constexpr int kRate = 44100;
constexpr float kLevel = 0.2f;  // the flat clips' sample value: small, so the soft limit is nearly linear

// A music bed and an effect, both flat clips, so the mix can be read sample by sample.
class MixerLevels : public testing::Test {
protected:
    void SetUp() override {
        flat = AssetLibrary::Current().Create<AudioClip>("flat", std::vector<float>(kRate, kLevel));
        music = Speaker("Music", true);
        effect = Speaker("Effect", false);
        AudioLevels levels;
        levels.effects = 1.f;
        levels.music = 0.5f;
        levels.duck = 0.4f;
        levels.duckAttack = 0.01f;
        levels.duckRelease = 0.1f;
        AudioSystem::Current().SetLevels(levels);
    }
    AudioSource* Speaker(const char* name, bool isMusic) {
        auto* s = SceneObject::Create(name)->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetMusic(isMusic);
        s->SetLoop(true);
        s->SetClip(flat);
        return s;
    }
    // The last sample of `seconds` of mixing.
    float MixFor(float seconds) {
        mixer.Sync(AudioSystem::Current());
        std::vector<float> out(static_cast<size_t>(seconds * kRate));
        mixer.Mix(out.data(), static_cast<int>(out.size()));
        return out.back();
    }

    Engine engine;
    AudioClip* flat = nullptr;
    AudioSource* music = nullptr;
    AudioSource* effect = nullptr;
    AudioMixer mixer{kRate};
};

TEST_F(MixerLevels, EachBusPlaysAtItsLevelAndMusicDucksUnderEffects) {
    struct Case {
        const char* what;
        bool musicOn, effectOn;
        float expected;  // before the soft limit
    };
    // In order: each case starts from the one before, as a player hears them.
    const Case cases[] = {
        {"silence", false, false, 0.f},
        {"music alone, at the music level", true, false, kLevel * 0.5f},
        {"an effect ducks the music", true, true, kLevel + kLevel * 0.5f * 0.4f},
        {"the music comes back once the effect ends", true, false, kLevel * 0.5f},
        {"an effect alone, at full level", false, true, kLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.musicOn && !music->isPlaying()) music->Play();
        if (!c.musicOn) music->Stop();
        if (c.effectOn && !effect->isPlaying()) effect->Play();
        if (!c.effectOn) effect->Stop();
        // Long enough for the duck to settle either way.
        EXPECT_NEAR(MixFor(0.3f), std::tanh(c.expected), 1e-4f);
    }
}

TEST_F(MixerLevels, TheDuckStepsDownFastAndComesBackSlowly) {
    music->Play();
    MixFor(0.2f);
    EXPECT_NEAR(mixer.musicGain(), 0.5f, 1e-4f);
    effect->Play();
    MixFor(0.02f);  // twice the attack
    EXPECT_NEAR(mixer.musicGain(), 0.5f * 0.4f, 1e-4f);
    effect->Stop();
    MixFor(0.05f);  // half the release: on its way back, not there yet
    EXPECT_GT(mixer.musicGain(), 0.5f * 0.4f + 0.01f);
    EXPECT_LT(mixer.musicGain(), 0.5f - 0.01f);
    MixFor(0.1f);
    EXPECT_NEAR(mixer.musicGain(), 0.5f, 1e-4f);
}

TEST_F(MixerLevels, TheSoundSwitchSilencesAllAndTheMusicSwitchOnlyMusic) {
    music->Play();
    effect->Play();
    struct Case {
        const char* what;
        bool soundOff, musicOff;
        float expected;
    };
    const Case cases[] = {
        {"both on", false, false, kLevel + kLevel * 0.5f * 0.4f},
        {"music off: the effect alone", false, true, kLevel},
        {"sound off: nothing, music switch or not", true, true, 0.f},
        {"sound off with music on: still nothing", true, false, 0.f},
        {"both back on", false, false, kLevel + kLevel * 0.5f * 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioListener::SetPause(c.soundOff);
        AudioSystem::Current().SetMusicMuted(c.musicOff);
        EXPECT_NEAR(MixFor(0.3f), std::tanh(c.expected), 1e-4f);
    }
}

}  // namespace
