#include "run_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/haptics/haptics.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/json_lines_sdk_sink.h"
#include "platform/sdk/recording_sdk_sink.h"
#include "platform/store/data_folder.h"
#include "platform/store/data_folder_lock.h"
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

std::string RunRecorder::CheckReportPath(const std::filesystem::path& file, const std::filesystem::path& dataFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(file, ec)) return file.string() + " is a folder";
    if (dataFolder.empty()) return {};
    // The report replaces its file whole: aimed at a save, it would wipe the player's progress.
    const fs::path settings = SettingsFileIn(dataFolder);
    const fs::path saves[] = {settings,
                              fs::path(settings.string() + "-wal"),
                              fs::path(settings.string() + "-shm"),
                              fs::path(settings.string() + "-journal"),
                              DataFolderLock::FileIn(dataFolder),
                              JsonLinesSdkSink::FileIn(dataFolder)};
    const fs::path target = fs::weakly_canonical(file, ec);
    for (const fs::path& save : saves) {
        std::error_code ignored;
        if ((!ec && target == fs::weakly_canonical(save, ignored)) || fs::equivalent(file, save, ignored))
            return file.string() + " is the game's own save file " + save.string();
    }
    return {};
}

bool RunRecorder::Write(const nlohmann::json& report, const std::filesystem::path& file) {
    // A missing folder is made (private, as the report is), and said: a
    // mistyped folder must not hide the report where nobody looks.
    if (file.has_parent_path() && !std::filesystem::exists(file.parent_path())) {
        if (!EnsureDataFolder(file.parent_path())) return false;
        std::printf("tapepaint: made the folder %s for the report.\n", file.parent_path().c_str());
    }
    // Every saved value and the log: private to the player, whatever the umask.
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        struct stat info {};
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077)) fchmod(fd, 0600);
        // Log lines may hold any bytes; a bad sequence must not lose the report.
        const std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        size_t done = 0;
        while (ok && done < text.size()) {
            const ssize_t n = write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<size_t>(n);
        }
        // A full disk may show up only when the file is closed.
        if (close(fd) != 0) ok = false;
    }
    if (!ok) {
        Log::Error("Cannot write the report to " + file.string() + ".");
        return false;
    }
    return true;
}
