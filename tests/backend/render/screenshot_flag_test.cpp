/*
 * Runs the built program as a separate process with --screenshot and judges it by its exit code,
 * its output and the picture files it leaves. The first test writes a two-shot script, passes it
 * on the command line, then reads the pictures back through ReadShots and samples a pixel in each
 * half. The second expects a refusal with a message. Script, data and pictures are kept in a
 * TempFolder local to each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <string>


#include "display_for_tests.h"
#include "support/binary_run.h"
#include "support/temp_folder.h"
#include "platform/render/texture_io.h"

namespace {

namespace fs = std::filesystem;

// The run's two shots: present, at the screen's size.
std::vector<std::unique_ptr<Texture>> ReadShots(const fs::path& out, const std::string& log) {
    std::vector<std::unique_ptr<Texture>> shots;
    for (const char* name : {"first", "second"}) {
        fs::path png = out / (std::string(name) + ".png");
        EXPECT_TRUE(fs::exists(png)) << name << "\n" << log;
        // EXPECT_TRUE records the failure but does not return, so a missing file is skipped here
        // before LoadPng. The other shot is still checked, and the caller then gets a shorter
        // list.
        if (!fs::exists(png)) continue;
        auto shot = LoadPng(png.string());
        EXPECT_EQ(shot->width(), 1080) << name;
        EXPECT_EQ(shot->height(), 1920) << name;
        shots.push_back(std::move(shot));
    }
    return shots;
}

TEST(ScreenshotFlag, HeadlessRunWritesTheScriptsShotsAsPictures) {
    std::string why = EnsureDisplay();
    if (!why.empty()) GTEST_SKIP() << "Skipped: --screenshot needs a display: " << why;
    TempFolder dir;
    fs::path script = dir.path() / "shots.txt";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the program starts.
    std::ofstream(script) << "frames 2\nshot first\nwait 0.1\nshot second\n";
    // From the source tree, not __FILE__: a compiler cache may make that relative.
    fs::path content = fs::path(TP_SOURCE_DIR) / "tests/backend/render/content";
    // `scene` is joined straight onto the content path, so it has to bring its own leading space.
    auto command = [&](const std::string& scene, const std::string& out) {
        return "--headless --content-dir " + content.string() + scene + " --data-dir " + (dir.path() / "data").string() +
               " --script " + script.string() + " --screenshot " + (dir.path() / out).string();
    };
    BinaryRun run = RunTapepaint(command(" --scene backend_shot", "known"), "");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (auto& shot : ReadShots(dir.path() / "known", run.output)) {
        // Left half: the red panel; right half: the camera's green background.
        Rgba8 left = shot->GetPixel(270, 960), right = shot->GetPixel(810, 960);
        // The samples sit at a quarter and three quarters of the 1080 width, halfway down. The
        // loose bounds test which colour dominates, not an exact value.
        EXPECT_GT(left.r, 200);
        EXPECT_LT(left.g, 60);
        EXPECT_GT(right.g, 150);
        EXPECT_LT(right.r, 120);
    }
}

TEST(ScreenshotFlag, WithoutADisplayItSaysSoAndStops) {
    TempFolder dir;
    BinaryRun run = RunTapepaint("--headless --frames 1 --data-dir " + (dir.path() / "data").string() + " --screenshot " +
                                 (dir.path() / "out").string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("--screenshot needs the window backend and a display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Xvfb"), std::string::npos) << run.output;
}

}  // namespace
