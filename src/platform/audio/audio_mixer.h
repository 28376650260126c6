#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"

class AudioSystem;

// How loud each bus plays and how far music steps back while effects play.
// Effects stay at full level: they carry what the player did; music sits
// under them and ducks further whenever an effect sounds, so a coin or a rip
// is never lost in it.
struct AudioLevels {
    float effects = 1.f;
    float music = 0.5f;
    float duck = 0.4f;            // music's share while an effect plays
    float duckAttack = 0.03f;     // seconds to step down
    float duckRelease = 0.45f;    // seconds to come back
};

// Mixes the engine's voices into a sound device's buffers. The game thread
// hands over a snapshot of the voices once a frame (Sync); the device thread
// mixes from its own play heads, which start where the engine's voice
// stands and follow it (re-seeking when the two drift apart), so sound
// keeps flowing between frames. The sound switch (the listener's pause)
// silences everything; the music switch only the music bus; paused voices
// are silent. No device is needed: a test or a recording calls Mix itself.
class AudioMixer {
public:
    static constexpr double kResyncSeconds = 0.08;

    explicit AudioMixer(int deviceRate = 44100) : _deviceRate(deviceRate) {}

    // Game thread: takes the voices, the switches and the levels as they stand now.
    void Sync(const AudioSystem& audio);
    // Device thread: fills `frames` mono samples.
    void Mix(float* out, int frames);
    // The music bus's gain at the end of the last Mix (level x duck), for tests and meters.
    float musicGain() const;

private:
    // A clip's own samples, shared: the clip may go while they still play.
    struct Samples {
        std::shared_ptr<const AudioClip::Pcm> data;
        int rate = 44100;
    };
    struct VoiceState {
        Samples clip;
        double position = 0;  // seconds, the device's own play head
        double engineSeen = -1;  // engine position at the last sync
        float volume = 1.f;
        bool loop = false;
        bool paused = false;
        bool ended = false;
        bool music = false;
    };
    // Adds one voice's next `frames` samples into `bus`; false once it has nothing left.
    bool MixVoice(VoiceState& v, float* bus, int frames);

    mutable std::mutex _mutex;
    std::unordered_map<uint64_t, VoiceState> _voices;  // by voice id
    std::vector<float> _music, _effects;  // per-bus scratch for one Mix
    AudioLevels _levels;
    bool _paused = false;
    bool _musicOff = false;
    float _duckGain = 1.f;  // smoothed: 1, or levels.duck while effects sound
    int _deviceRate;
};
