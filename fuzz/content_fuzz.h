#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/scene_json.h"

// One content file's bytes through the loader, in a fresh engine that runs a
// few frames of what was built. Errors are logged (to a capture: the log
// has no console here); nothing may crash.
template <class Load>
int FuzzContent(const uint8_t* data, size_t size, Load load) {
    LogCapture log;
    Engine engine;
    nlohmann::json doc;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!SceneJson::ParseDocument(text, "fuzz.json", doc)) return 0;
    load(doc);
    engine.RunFrames(3, 1.f / 60.f);
    return 0;
}
