#pragma once
#include <filesystem>
#include <fstream>

#include "platform/sdk/sdk_sink.h"

// Appends one JSON line per call ({"op": ..., "args": [...]}) to a file,
// flushed at once so a killed game still leaves every line it sent.
class JsonLinesSdkSink : public SdkSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Writes to `dataFolder`/analytics.jsonl.
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder) { return dataFolder / kFileName; }

    explicit JsonLinesSdkSink(std::filesystem::path file);
    void Receive(const SdkCall& call) override;
    const std::filesystem::path& file() const { return _file; }

private:
    std::filesystem::path _file;
    std::ofstream _out;
    bool _failed = false;  // logged once, not on every call
};
