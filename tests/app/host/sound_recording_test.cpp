#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

// A fresh start as the sound device hears it: the binary plays headless on
// the real clock (--sound) into SDL's disk driver, which writes every
// sample the device takes (44.1 kHz mono float) to a file. No second of
// the first ten may be silent: the music plays from the loading screen on.
TEST(SoundRecording, TheFirstTenSecondsOfAFreshStartAreHeard) {
    TempFolder folder;
    const std::string file = (folder.path() / "fresh_start.raw").string();
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file +
                                "' '" TAPEPAINT_BIN "' --headless --sound --frames 690 --data-dir '" +
                                folder.path().string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float v = 0.f;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    constexpr size_t kRate = 44100;
    ASSERT_GE(samples.size(), 10 * kRate) << "the device took ten seconds of sound";
    for (size_t second = 0; second < 10; ++second) {
        double sum = 0;
        for (size_t i = second * kRate; i < (second + 1) * kRate; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        // Quiet background music is around 0.03; silence, or a lone click, is far below.
        EXPECT_GT(std::sqrt(sum / kRate), 0.01) << "second " << second;
    }
}

}  // namespace
