#include "platform/audio/default_clips.h"

#include <cmath>
#include <numbers>

#include "platform/audio/audio_clip.h"
#include "platform/object/asset.h"

namespace {
std::unique_ptr<AudioClip> Brushing() {
    // Bristles on a wall: soft noise swelling with each stroke, twice a second.
    auto clip = AudioClip::Noise(2.05f, 2500.f, 0.35f, 0.f, 0.05f, 7);
    std::vector<float> s = clip->samples();
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / AudioClip::kSampleRate;
        s[i] *= 0.6f + 0.4f * std::sin(2.f * std::numbers::pi_v<float> * 2.f * t);
    }
    auto loop = std::make_unique<AudioClip>(std::move(s));
    loop->MakeSeamless(0.05f);
    return loop;
}

std::unique_ptr<AudioClip> TapeUnrolling() {
    // Tape peeling off its roll: brighter noise crackling twenty times a second.
    auto clip = AudioClip::Noise(1.05f, 6000.f, 0.3f, 0.f, 0.02f, 11);
    std::vector<float> s = clip->samples();
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / AudioClip::kSampleRate;
        float phase = std::fmod(t * 20.f, 1.f);
        s[i] *= 0.5f + 0.5f * std::exp(-phase * 8.f);
    }
    auto loop = std::make_unique<AudioClip>(std::move(s));
    loop->MakeSeamless(0.05f);
    return loop;
}

// Synthesizes a clip only when the library lacks it: scenes ask for the
// defaults every time they are built, and the loops take a while to make.
template <class Make>
void AddIfMissing(AssetLibrary& library, const char* name, Make make) {
    if (!library.Find(name)) library.Add(name, make());
}
}  // namespace

namespace DefaultClips {
void Register(AssetLibrary& library) {
    AddIfMissing(library, kClick, [] { return AudioClip::Tone(1800.f, 0.05f, 0.6f, 1200.f, 0.012f, 0.001f); });
    AddIfMissing(library, kSplash, [] { return AudioClip::Noise(0.35f, 1800.f, 0.7f, 0.09f, 0.004f, 3); });
    AddIfMissing(library, kKnock, [] { return AudioClip::Tone(180.f, 0.12f, 0.9f, 90.f, 0.03f, 0.001f); });
    AddIfMissing(library, kBrushingLoop, Brushing);
    AddIfMissing(library, kTapeUnrollingLoop, TapeUnrolling);
    AddIfMissing(library, kCoin, [] {
        return AudioClip::Concat(*AudioClip::Tone(988.f, 0.08f, 0.6f, 0.f, 0.f),
                                 *AudioClip::Tone(1319.f, 0.3f, 0.6f, 0.f, 0.12f));
    });
}
}  // namespace DefaultClips
