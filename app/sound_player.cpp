/*
 * Holds a run to the steady clock while its sound goes to the audio device. Open only builds the
 * player; the first AfterFrame opens the device and starts the clock. Each call then adds the
 * frame's time, prints new voices, syncs the mixer and sleeps.
 */
#include "sound_player.h"

#ifdef TP_HAVE_BACKEND
#include <cstdio>
#include <thread>

#include "backend/audio_device.h"
#include "platform/audio/audio_system.h"
#include "platform/loop/engine.h"
#endif

#ifdef TP_HAVE_BACKEND
namespace {

class DeviceSoundPlayer : public SoundPlayer {
public:
    void AfterFrame(Engine& engine, float frameSeconds) override {
        // The device opens with the first frame's sound ready: opened before
        // the scene was built, it would play the start-up as silence.
        if (!_opened) {
            _opened = true;
            std::string error;
            _working = _device.Open(error);
            if (!_working) std::fprintf(stderr, "tapepaint: --sound: %s; the run goes on silent.\n", error.c_str());
            _start = Clock::now();
        }
        // Added before printing, so a sound carries its frame's end time: 0.020 for the first
        // frame at 50 frames per second.
        _played += frameSeconds;
        if (auto* audio = engine.FindModule<AudioSystem>()) {
            for (const AudioVoice& v : audio->voices()) {
                // Ids up to the highest one seen were handled before, so a voice lasting many
                // frames prints once.
                if (v.id <= _lastVoice) continue;
                _lastVoice = v.id;
                const std::string name = v.clip ? v.clip->assetName() : std::string("?");
                std::printf("sound %8.3f s  %s\n", _played, name.c_str());
            }
            if (_working) _device.mixer().Sync(*audio);
        }
        // The deadline counts from _start, so a slow frame shortens later waits instead of
        // shifting the whole run.
        std::this_thread::sleep_until(_start + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(_played)));
    }

private:
    using Clock = std::chrono::steady_clock;
    AudioDevice _device;
    Clock::time_point _start;
    double _played = 0;
    uint64_t _lastVoice = 0;
    bool _opened = false;
    bool _working = false;
};

}  // namespace
#endif

std::unique_ptr<SoundPlayer> SoundPlayer::Open(std::string& error) {
#ifdef TP_HAVE_BACKEND
    (void)error;
    return std::make_unique<DeviceSoundPlayer>();
#else
    error = "this build has no sound backend (SDL2 was not found when it was built)";
    return nullptr;
#endif
}
