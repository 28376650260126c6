#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"

class RecordingSdkSink;

// Records what a headless run does (every log line, every SDK call, every
// haptic preset played) and turns it into the run's report.
class RunRecorder {
public:
    RunRecorder();
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    const LogCapture& log() const { return _log; }
    const RecordingSdkSink& analytics() const { return *_sdk; }
    // The presets the current engine played, in order (its haptics keep them).
    static nlohmann::json haptics();

    // {"scene", "frames", "time", "prefs", "analytics", "log", "haptics"}; the
    // stored keys and the log are read now, so a report made after the engine
    // shut down holds what its objects saved on the way out.
    nlohmann::json Report(const std::string& scene, std::uint64_t frames, double time,
                          const nlohmann::json& haptics) const;
    // Why a report cannot go to `file`, or empty: it must not be a folder nor
    // one of the save files of `dataFolder` (empty: no check).
    static std::string CheckReportPath(const std::filesystem::path& file, const std::filesystem::path& dataFolder);
    // Writes the report, private to the player (0600), making a missing
    // folder (and saying so); false (and a logged error) when it cannot.
    static bool Write(const nlohmann::json& report, const std::filesystem::path& file);

private:
    LogCapture _log;
    std::shared_ptr<RecordingSdkSink> _sdk;
    int _sdkSink = -1;
};
