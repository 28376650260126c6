// Any bytes as an input script: parsed, and when it parses, played against a
// recording stand-in for the engine (capped, so a long wait ends).
#include <cmath>
#include <cstdint>
#include <string>

#include "app/input_script.h"
#include "app/script_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script", error);
    if (!script) {
        if (error.empty()) __builtin_trap();  // a refused script always says why
        return 0;
    }
    int frames = 0;
    ScriptPlayer::Hooks hooks;
    hooks.send = [](const InputEvent& e) {
        if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) __builtin_trap();
    };
    hooks.runFrame = [&frames] { return ++frames < 2000; };
    hooks.toPixels = [](Vec2 canvas) { return canvas; };
    ScriptPlayer(hooks, 60).Play(*script);
    return 0;
}
