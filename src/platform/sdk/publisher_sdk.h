#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/sdk_sink.h"

// Extra parameters of an event: text keys, any JSON value.
using SdkParams = std::map<std::string, nlohmann::json>;

// The publisher's services SDK as the game sees it. Every call is accepted
// (before or after Setup) and handed to each attached sink in order; a sink
// that fails is logged and does not stop the others or the game.
class PublisherSdk {
public:
    static PublisherSdk& Instance();

    void Setup();
    void MissionStarted(int missionNo, const SdkParams& params);
    void MissionComplete(const SdkParams& params);
    void MissionFailed(const SdkParams& params);

    bool isSetUp() const { return _setUp; }

    // Returns an id for RemoveSink. The SDK keeps the sink alive while attached.
    int AddSink(std::shared_ptr<SdkSink> sink);
    void RemoveSink(int id);
    void RemoveAllSinks();
    // Forgets the set-up and every sink; for tests and host restarts.
    void Reset();

private:
    void Send(SdkCall call);

    struct Entry {
        int id;
        std::shared_ptr<SdkSink> sink;
    };
    std::vector<Entry> _sinks;
    int _nextId = 1;
    bool _setUp = false;
};
