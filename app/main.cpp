#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "check_files.h"

#include "headless_host.h"
#include "host_options.h"
#include "window_host.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseHostOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tapepaint: %s\nTry 'tapepaint --help'.\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(HostUsage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("tapepaint %s\n", TP_VERSION);
        return 0;
    }
    // A level maker's folder that is not there would quietly fall back to the
    // shipped files: say so instead.
    if (std::error_code ec; !options->contentDir.empty() && !std::filesystem::is_directory(options->contentDir, ec)) {
        std::fprintf(stderr, "tapepaint: --content-dir %s: no such folder\n", options->contentDir.string().c_str());
        return 2;
    }
    try {
        if (!options->check.empty()) return RunCheck(*options);
        // The autoplay opens a window where there is a display to show it on.
        if (options->headless || options->demo || (options->autoplay && !HasDisplay())) return RunHeadless(*options);
        return RunWindowHost(*options);
    } catch (const std::exception& e) {
        // Libraries are caught at the engine's edge; this is the last guard.
        std::fprintf(stderr, "tapepaint: stopped: %s\n", e.what());
        return 1;
    }
}
