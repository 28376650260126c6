#include "save_folder.h"

#include "platform/log/log.h"
#include "platform/sdk/json_lines_sdk_sink.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/store/data_folder.h"
#include "platform/store/settings_store.h"

SaveFolder::SaveFolder(const std::filesystem::path& chosen) {
    std::filesystem::path folder = chosen.empty() ? DefaultDataFolder() : chosen;
    if (!EnsureDataFolder(folder)) {
        Log::Warning("Saves stay in memory for this run: " + folder.string() + " cannot be used.");
        return;
    }
    const std::string busy = _lock.Take(folder);
    if (!busy.empty()) {
        // The other game keeps writing; this one shows the saves as they are
        // and keeps its own changes to itself.
        const bool read = SettingsStore::Instance().OpenCopy(SettingsFileIn(folder));
        Log::Error("Data folder: " + folder.string() + " cannot be used (" + busy + "); " +
                   (read ? "its saves are read, but " : "") + "this run keeps settings in memory only.");
        return;
    }
    SettingsStore::Instance().Open(SettingsFileIn(folder));
    // The analytics lines are the player's too: private, and never written
    // through a link planted in the folder.
    if (!PrepareDataFile(JsonLinesSdkSink::FileIn(folder))) {
        Log::Warning("Analytics are not written to a file this run.");
        return;
    }
    _analyticsFile = std::make_shared<JsonLinesSdkSink>(JsonLinesSdkSink::FileIn(folder));
    _sinkId = PublisherSdk::Instance().AddSink(_analyticsFile);
}

SaveFolder::~SaveFolder() {
    // An id still at -1 means the constructor returned before AddSink, so there is no sink to
    // remove; Close runs even when Open was never called.
    if (_sinkId >= 0) PublisherSdk::Instance().RemoveSink(_sinkId);
    SettingsStore::Instance().Close();
}
