#include <cmath>
#include <vector>

#include "boot_test_fixture.h"
#include "game/core/game_prefs.h"
#include "game/extras/sound_library.h"
#include "game/extras/sound_music.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"

namespace {

// What a player hears of a fresh start: the engine stepped on the fixed
// step and, after each frame, that frame's share of sound mixed as the
// sound device would take it.
class BootSound : public BootTest {
protected:
    // Root-mean-square of each whole second of `seconds` of play.
    std::vector<float> LoudnessPerSecond(float seconds) {
        AudioMixer mixer{44100};
        constexpr int kRate = 44100;
        const int perFrame = static_cast<int>(kRate * kStep);
        std::vector<float> out(static_cast<size_t>(perFrame));
        std::vector<float> rms;
        double sum = 0;
        int samples = 0;
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kStep)); ++frame) {
            engine->Step(kStep);
            mixer.Sync(engine->Module<AudioSystem>());
            mixer.Mix(out.data(), perFrame);
            for (float v : out) sum += static_cast<double>(v) * v;
            samples += perFrame;
            if (samples >= kRate) {
                rms.push_back(static_cast<float>(std::sqrt(sum / samples)));
                sum = 0;
                samples = 0;
            }
        }
        return rms;
    }
};

TEST_F(BootSound, EverySecondOfTheFirstTenOfAFreshStartIsHeard) {
    StartGame();
    const std::vector<float> rms = LoudnessPerSecond(10.f);
    ASSERT_EQ(rms.size(), 10u);
    // Quiet background music is around 0.03; silence, or a lone click, is far below.
    for (size_t s = 0; s < rms.size(); ++s) EXPECT_GT(rms[s], 0.01f) << "second " << s;
}

TEST_F(BootSound, TheSwitchesSilenceTheStartAsThePlayerLeftThem) {
    struct Case {
        const char* what;
        int soundStatus, musicStatus;
        bool heard;
    };
    for (const Case& c : {Case{"music switched off: the start has no music to play", 0, 1, false},
                          Case{"sound switched off: nothing at all", 1, 0, false},
                          Case{"both on", 0, 0, true}}) {
        SCOPED_TRACE(c.what);
        SettingsStore::Instance().SetInt(DF::Core::GamePrefs::kSoundStatusKey, c.soundStatus);
        SettingsStore::Instance().SetInt(DanfelHub::SoundMusic::kMusicStatusKey, c.musicStatus);
        StartGame();
        const std::vector<float> rms = LoudnessPerSecond(3.f);
        float loudest = 0.f;
        for (float r : rms) loudest = std::max(loudest, r);
        if (c.heard) EXPECT_GT(loudest, 0.01f);
        else EXPECT_LT(loudest, 1e-4f);
        StopGame();
    }
}

}  // namespace
