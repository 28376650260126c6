#include <cstdio>
#include <exception>
#include <string>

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
    try {
        if (options->headless || options->demo) return RunHeadless(*options);
        return RunWindowHost(*options);
    } catch (const std::exception& e) {
        // Libraries are caught at the engine's edge; this is the last guard.
        std::fprintf(stderr, "tapepaint: stopped: %s\n", e.what());
        return 1;
    }
}
