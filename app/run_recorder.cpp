#include "run_recorder.h"

#include <fstream>
#include <system_error>

#include "platform/haptics/haptics.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/recording_sdk_sink.h"
#include "platform/store/settings_store.h"

RunRecorder::RunRecorder() : _sdk(std::make_shared<RecordingSdkSink>()) {
    _sdkSink = PublisherSdk::Instance().AddSink(_sdk);
}

RunRecorder::~RunRecorder() { PublisherSdk::Instance().RemoveSink(_sdkSink); }

nlohmann::json RunRecorder::haptics() {
    nlohmann::json out = nlohmann::json::array();
    for (const std::string& name : Haptics::PlayedNames()) out.push_back(name);
    return out;
}

nlohmann::json RunRecorder::Report(const std::string& scene, std::uint64_t frames, double time,
                                   const nlohmann::json& haptics) const {
    nlohmann::json log = nlohmann::json::array();
    for (const LogLine& line : _log.lines()) log.push_back({{"level", ToString(line.level)}, {"text", line.text}});
    return {
        {"scene", scene},
        {"frames", frames},
        {"time", time},
        {"prefs", SettingsStore::Instance().ToJson()},
        {"analytics", _sdk->ToJson()},
        {"log", log},
        {"haptics", haptics},
    };
}

bool RunRecorder::Write(const nlohmann::json& report, const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Log lines may hold any bytes; a bad sequence must not lose the report.
    if (out) out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // The bytes reach the file only when the buffer is written out: a full
    // disk shows up here, not in the writes above.
    out.flush();
    out.close();
    if (!out) {
        Log::Error("Cannot write the report to " + file.string() + ".");
        return false;
    }
    return true;
}
