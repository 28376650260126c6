#pragma once
#include <string>

#include <nlohmann/json.hpp>

// One call the game made to the publisher SDK: the operation's name and its
// arguments in order, as JSON.
struct SdkCall {
    std::string op;
    nlohmann::json args = nlohmann::json::array();

    bool operator==(const SdkCall&) const = default;
};

// Where SDK calls go. A real publisher transport, a file, a test recorder.
class SdkSink {
public:
    virtual ~SdkSink() = default;
    virtual void Receive(const SdkCall& call) = 0;
};
