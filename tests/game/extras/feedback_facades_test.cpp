/*
 * Exercises the static calls through which game code asks for haptics, sounds and particles, and
 * the components that carry them out. Sound and Particle work through a manager component in the
 * scene, so most tests add one first, while others leave it out to check the message logged
 * instead. The haptic and sound switches are read from the store when GameSettings is created, so
 * they are stored before AddSettings. PlayFX is tested from scripted tap to spawned effect.
 */
#include <gtest/gtest.h>

#include "game/core/game_prefs.h"
#include "game/core/game_settings.h"
#include "game/extras/haptic.h"
#include "game/extras/particle.h"
#include "game/extras/particle_management.h"
#include "game/extras/play_fx.h"
#include "game/extras/sound.h"
#include "game/extras/sound_management.h"
#include "platform/audio/audio_system.h"
#include "platform/haptics/haptic_receiver.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/object/lifetime.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_json.h"
#include "platform/store/settings_store.h"

using namespace DanfelHub;
using DF::Core::GamePrefs;

namespace {

class FeedbackTest : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Instance().Close();
        SettingsStore::Instance().DeleteAll();
    }
    void TearDown() override { SettingsStore::Instance().DeleteAll(); }

    DF::Core::GameSettings* AddSettings() {
        return SceneObject::Create("Settings")->AddComponent<DF::Core::GameSettings>();
    }
    // The clips are assigned while the object is inactive, so they are in place when creation
    // runs. Their asset names are what ClipVoices counts by.
    SoundManagement* AddSoundManager() {
        SceneObject* o = SceneObject::Create("Sounds");
        o->SetActive(false);
        auto* m = o->AddComponent<SoundManagement>();
        m->buttonClickSound = AssetLibrary::Current().Create<AudioClip>("click", std::vector<float>(4410, 0.1f));
        m->coinCollectSound = AssetLibrary::Current().Create<AudioClip>("coin", std::vector<float>(4410, 0.2f));
        m->customAudioClips.push_back(AssetLibrary::Current().Create<AudioClip>("custom", std::vector<float>(4410, 0.3f)));
        o->SetActive(true);
        return m;
    }
    // Each template gets its own position, so a spawned copy can be traced to its template by
    // where it appears. There is one custom effect, which makes 0 the only valid custom index.
    ParticleManagement* AddParticleManager() {
        SceneObject* o = SceneObject::Create("Particles");
        o->SetActive(false);
        auto* m = o->AddComponent<ParticleManagement>();
        auto effect = [](const char* name, Vec3 at) {
            SceneObject* t = SceneObject::Create(name);
            t->transform().SetPosition(at);
            return TemplateLibrary::Current().Add(name, t);
        };
        m->confettiParticle = effect("Confetti", Vec3(1, 2, 3));
        m->impactParticle = effect("Impact", Vec3(-1, 0, 0));
        m->customParticles.push_back(effect("Custom0", Vec3(0, 5, 0)));
        o->SetActive(true);
        return m;
    }
    size_t ClipVoices(const char* clipName) const {
        size_t n = 0;
        // A voice without a clip is skipped before its name is read; a match adds 1 because true
        // converts to 1.
        for (auto& v : AudioSystem::Current().voices()) n += v.clip && v.clip->assetName() == clipName;
        return n;
    }

    LogCapture log;
    Engine engine;
};

// Some names differ between the two sides: Fail plays the Failure preset and HardImpact plays
// HeavyImpact.
TEST_F(FeedbackTest, EachHapticPlaysItsPreset) {
    struct Case {
        void (*play)();
        HapticPreset preset;
    };
    const Case cases[] = {{&Haptic::Success, HapticPreset::Success},
                          {&Haptic::Fail, HapticPreset::Failure},
                          {&Haptic::Warning, HapticPreset::Warning},
                          {&Haptic::Selection, HapticPreset::Selection},
                          {&Haptic::LightImpact, HapticPreset::LightImpact},
                          {&Haptic::SoftImpact, HapticPreset::SoftImpact},
                          {&Haptic::MediumImpact, HapticPreset::MediumImpact},
                          {&Haptic::HardImpact, HapticPreset::HeavyImpact}};
    for (const auto& c : cases) {
        // Played presets accumulate, so the list is emptied to leave exactly one for the
        // comparison.
        Haptics::ClearPlayed();
        c.play();
        EXPECT_EQ(Haptics::Played(), (std::vector<HapticPreset>{c.preset})) << HapticPresetName(c.preset);
    }
}

TEST_F(FeedbackTest, StoredHapticSwitchReachesTheReceiver) {
    SceneObject* r = SceneObject::Create("Haptics");
    auto* receiver = r->AddComponent<HapticReceiver>();
    // The stored value and the option both mean "switched off": 1 disables the receiver, and
    // HapticOption(false) enables it again.
    GamePrefs::SetHapticStatus(1);
    AddSettings();
    EXPECT_FALSE(receiver->hapticsEnabled());
    Haptic::Selection();
    EXPECT_TRUE(Haptics::Played().empty()) << "switched off, nothing vibrates";

    DF::Core::GameSettings::HapticOption(false);
    EXPECT_TRUE(receiver->hapticsEnabled());
    EXPECT_TRUE(receiver->enabled());
    Haptic::Selection();
    EXPECT_EQ(Haptics::Played().size(), 1u);
}

TEST_F(FeedbackTest, StoredSoundSwitchPausesAllAudio) {
    // A stored 5 also counts as switched off, so the value is not limited to 0 and 1.
    GamePrefs::SetSoundStatus(5);
    AddSettings();
    EXPECT_TRUE(AudioListener::pause());
    DF::Core::GameSettings::SoundOption(false);
    EXPECT_FALSE(AudioListener::pause());
}

// No frame runs between the calls, so both clicks fall in the same frame. The second must get a
// voice of its own and not restart the first, which gives two voices for one clip.
TEST_F(FeedbackTest, TwoPressesInOneFramePlayTheClickTwiceOverlapping) {
    AddSoundManager();
    Sound::PlayButtonSound();
    Sound::PlayButtonSound();
    Sound::PlayCoinCollectSound();
    Sound::PlayCustomSound(0);
    EXPECT_EQ(ClipVoices("click"), 2u);
    EXPECT_EQ(ClipVoices("coin"), 1u);
    EXPECT_EQ(ClipVoices("custom"), 1u);
    // The manager holds a single custom clip, so index 3 is out of range and is reported in the
    // log.
    Sound::PlayCustomSound(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no custom sound 3"));
}

TEST_F(FeedbackTest, SoundManagerPlaysThroughTheFirstSourceOrItsOwn) {
    auto* music = SceneObject::Create("Music");
    auto* existing = music->AddComponent<AudioSource>();
    auto* first = AddSoundManager();
    EXPECT_EQ(first->_audioSource.get(), existing);

    Destroy(music);
    // Destroyed objects go away as the engine runs, so a frame has to pass before the next manager
    // searches; otherwise it could still find the music source.
    engine.RunFrames(1, 1.f / 60);
    auto* own = AddSoundManager();
    EXPECT_EQ(own->_audioSource->sceneObject(), own->sceneObject()) << "no source in the scene: it adds one";
    EXPECT_EQ(SoundManagement::Instance.get(), own) << "a later manager replaces the earlier";

    Sound::PlayButtonSound();
    EXPECT_EQ(AudioSystem::Current().VoicesOf(own->_audioSource.get()).size(), 1u);
}

TEST_F(FeedbackTest, SoundWithoutAManagerAsksForOne) {
    // The hint is logged only while the settings' showLogs is on, which is why settings are needed
    // here although no sound switch is tested.
    AddSettings();
    Sound::PlayButtonSound();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=#FFEB04FF> ? Please Add Sound Manager</color>"));
    EXPECT_TRUE(AudioSystem::Current().voices().empty());

    // Without this the message from the first press would still be in the log and the last check
    // would fail.
    log.Clear();
    DF::Core::GameSettings::Instance->showLogs = false;
    Sound::PlayButtonSound();
    EXPECT_FALSE(log.Contains("Please Add Sound Manager"));
}

// The copy keeps the template's name and position but has no parent and is active at once. Custom
// index 2 has no template, so the call returns null and logs an error.
TEST_F(FeedbackTest, ParticlesAreCopiesAtTheTemplatePlace) {
    AddParticleManager();
    SceneObject* confetti = Particle::SpawnConfetti();
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->name(), "Confetti");
    EXPECT_EQ(confetti->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(confetti->transform().parent(), nullptr);
    EXPECT_TRUE(confetti->activeInHierarchy());
    EXPECT_EQ(Particle::SpawnCustomParticle(0)->transform().position(), Vec3(0, 5, 0));
    EXPECT_EQ(Particle::SpawnCustomParticle(2), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no custom particle 2"));
}

TEST_F(FeedbackTest, KilledParticlesAreGoneAfterTheirTime) {
    AddParticleManager();
    // A Ref turns empty once its object is destroyed, which a raw pointer could not show.
    Ref<SceneObject> impact(Particle::SpawnImpact(1.5f));
    Ref<SceneObject> confetti(Particle::SpawnConfetti(0.5f));
    Ref<SceneObject> custom(Particle::SpawnCustomParticle(0, 1.f));
    Ref<SceneObject> kept(Particle::SpawnImpact());
    // At 1.4 s the lifetimes of 0.5 s and 1 s have run out, but the 1.5 s one has not. The next
    // 0.2 s passes 1.5 s, and only the copy spawned without a time is left.
    engine.RunSeconds(1.4f, 1.f / 60);
    EXPECT_TRUE(impact);
    EXPECT_FALSE(confetti);
    EXPECT_FALSE(custom);
    engine.RunSeconds(0.2f, 1.f / 60);
    EXPECT_FALSE(impact);
    EXPECT_TRUE(kept);
}

TEST_F(FeedbackTest, ParticlesWithoutAManagerSpawnNothing) {
    EXPECT_EQ(Particle::SpawnConfetti(), nullptr);
    EXPECT_EQ(Particle::SpawnImpact(1.f), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No ParticleManagement"));
}

TEST_F(FeedbackTest, TappedPlayFxSpawnsItsEffectAfterAMoment) {
    // The fixture does not reset the screen size, and the tap positions below are computed from
    // it.
    Screen::ResetSize();
    SceneObject* cam = SceneObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition(Vec3(0, 0, -10));

    SceneObject* button = SceneObject::Create("Button");
    button->SetActive(false);
    button->AddComponent<BoxCollider>()->size = Vec3(2.f);
    auto* fx = button->AddComponent<PlayFX>();
    // Once added to the library the template is no longer found by name, so FindByName returns
    // either null or a spawned copy.
    fx->effectToPlay = TemplateLibrary::Current().Add("Sparkle", SceneObject::Create("Sparkle"));
    fx->effectPos = Vec3(4, 5, 6);
    button->SetActive(true);
    engine.RunFrames(2, 1.f / 60);

    auto& input = InputSystem::Current().Scripted();
    input.QueueTap(Vec2(Screen::width() * 0.9f, Screen::height() * 0.9f));  // beside the button
    // 30 frames are 0.5 s, longer than the effect's 0.2 s wait, so a missing effect means the tap
    // missed and not that it is still pending.
    engine.RunFrames(30, 1.f / 60);
    EXPECT_EQ(FindByName("Sparkle"), nullptr);

    input.QueueTap(Vec2(Screen::width() / 2.f, Screen::height() / 2.f));
    engine.RunFrames(6, 1.f / 60);
    EXPECT_EQ(FindByName("Sparkle"), nullptr) << "waits 0.2 s";
    // 6 frames are 0.1 s, and these 12 bring the total to 0.3 s, past the wait.
    engine.RunFrames(12, 1.f / 60);
    SceneObject* spawned = FindByName("Sparkle");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform().position(), Vec3(4, 5, 6));
}

}  // namespace
