// Any bytes as the settings file (settings.db): the store opens it as a
// start of the game does. Whatever it finds, the game gets a store that
// keeps what it writes; and a file it opened opens again clean, with the
// value the run wrote.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/log.h"
#include "platform/store/settings_store.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::filesystem::path made = base / ("tapepaint_settings_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

// Stops the run with what both starts logged, so a finding says what went wrong.
[[noreturn]] void Fail(const LogCapture& first, const LogCapture& second, const char* what) {
    std::fprintf(stderr, "settings file fuzz: %s\n", what);
    for (const LogCapture* log : {&first, &second})
        for (const LogLine& line : log->lines()) std::fprintf(stderr, "  %s\n", line.text.c_str());
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = Folder();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    const std::filesystem::path file = folder / "settings.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    LogCapture log;  // damage is logged; the log has no console here
    SettingsStore store;
    const bool opened = store.Open(file);
    store.All();
    store.SetInt("Coin-DF", 4097);
    LogCapture none;
    if (store.GetInt("Coin-DF") != 4097) Fail(log, none, "a value written is not read back");
    store.Close();
    if (!opened) return 0;

    LogCapture again;
    SettingsStore next;
    if (!next.Open(file)) Fail(log, again, "a file opened once does not open again");
    if (next.GetInt("Coin-DF") != 4097) Fail(log, again, "the value the first run wrote is lost");
    if (again.Count(LogLevel::Error) != 0) Fail(log, again, "a file opened once opens again with an error");
    next.Close();
    return 0;
}
