#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class AudioSystem;

// Mixes the engine's voices into a sound device's buffers. The game thread
// hands over a snapshot of the voices once a frame (Sync); the device thread
// mixes from its own play heads, which start where the engine's voice
// stands and follow it (re-seeking when the two drift apart), so sound
// keeps flowing between frames. Global pause and paused voices are silent.
class AudioMixer {
public:
    static constexpr double kResyncSeconds = 0.08;

    explicit AudioMixer(int deviceRate = 44100) : _deviceRate(deviceRate) {}

    // Game thread: takes the voices as they stand now.
    void Sync(const AudioSystem& audio);
    // Device thread: fills `frames` mono samples.
    void Mix(float* out, int frames);

private:
    struct Samples {
        std::shared_ptr<const std::vector<float>> data;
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
    };
    Samples ClipSamples(uint64_t clipId, const std::vector<float>& samples, int rate);

    std::mutex _mutex;
    std::unordered_map<uint64_t, VoiceState> _voices;  // by voice id
    std::unordered_map<uint64_t, Samples> _clips;  // by clip instance id
    bool _paused = false;
    int _deviceRate;
};
