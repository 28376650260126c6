/*
 * Turns the recorded calls into a JSON array of objects, oldest first.
 */
#include "platform/sdk/recording_sdk_sink.h"

nlohmann::json RecordingSdkSink::ToJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const SdkCall& call : _calls) out.push_back({{"op", call.op}, {"args", call.args}});
    return out;
}
