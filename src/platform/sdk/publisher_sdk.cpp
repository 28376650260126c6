/*
 * Turns each game event into an SdkCall, with its name and a JSON argument array, and passes it
 * through Send to the attached sinks in the order they were added. The _setUp flag only records
 * that Setup ran; Send does not look at it.
 */
#include "platform/sdk/publisher_sdk.h"

#include <algorithm>
#include <exception>

#include "platform/log/log.h"

namespace {

nlohmann::json ToJson(const SdkParams& params) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : params) out[key] = value;
    return out;
}

}  // namespace

PublisherSdk& PublisherSdk::Instance() {
    static PublisherSdk sdk;
    return sdk;
}

void PublisherSdk::Setup() {
    _setUp = true;
    Send({"Setup", nlohmann::json::array()});
}

void PublisherSdk::MissionStarted(int missionNo, const SdkParams& params) {
    Send({"MissionStarted", nlohmann::json::array({missionNo, ToJson(params)})});
}

void PublisherSdk::MissionComplete(const SdkParams& params) {
    Send({"MissionComplete", nlohmann::json::array({ToJson(params)})});
}

void PublisherSdk::MissionFailed(const SdkParams& params) {
    Send({"MissionFailed", nlohmann::json::array({ToJson(params)})});
}

int PublisherSdk::AddSink(std::shared_ptr<SdkSink> sink) {
    // 0 is no sink's id, as _nextId starts at 1.
    if (!sink) return 0;
    int id = _nextId++;
    _sinks.push_back({id, std::move(sink)});
    return id;
}

void PublisherSdk::RemoveSink(int id) {
    // An unknown id removes nothing.
    std::erase_if(_sinks, [id](const Entry& e) { return e.id == id; });
}

void PublisherSdk::RemoveAllSinks() { _sinks.clear(); }

void PublisherSdk::Reset() {
    // _nextId is left alone, so an id from before the reset does not match a sink added later.
    _sinks.clear();
    _setUp = false;
}

void PublisherSdk::Send(SdkCall call) {
    // A sink may detach itself or others while receiving; use a snapshot.
    std::vector<Entry> sinks = _sinks;
    for (const Entry& entry : sinks) {
        try {
            entry.sink->Receive(call);
        } catch (const std::exception& e) {
            Log::Error("PublisherSdk: a sink failed on " + call.op + ": " + e.what());
        }
    }
}
