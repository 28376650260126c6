#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/sdk_sink.h"

// Keeps every call in order, for tests and the headless report.
class RecordingSdkSink : public SdkSink {
public:
    void Receive(const SdkCall& call) override { _calls.push_back(call); }

    const std::vector<SdkCall>& calls() const { return _calls; }
    void Clear() { _calls.clear(); }
    // [{"op": ..., "args": [...]}, ...]
    nlohmann::json ToJson() const;

private:
    std::vector<SdkCall> _calls;
};
