#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.h"
#include "platform/math/math.h"

// One line of an input script. Points are in canvas units of the
// 1080 x 1920 reference with (0, 0) at the top-left.
struct ScriptCommand {
    enum class Kind { Wait, Frames, Down, Move, Up, Tap, Key, Shot, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    Vec2 point{0.f};      // down, move, tap
    float seconds = 0.f;  // wait, move
    int frames = 0;       // frames
    ::Key key = ::Key::None;
    std::string name;     // shot
};

// A whole script, parsed before anything runs, so a bad line stops the run
// before its first frame:
//
//     wait 1.5            # advance 1.5 s of game time
//     frames 10           # advance 10 frames
//     down 540 960        # pointer pressed at a point
//     move 600 900 0.4    # pointer moves there over 0.4 s (held or not)
//     up                  # pointer released
//     tap 540 960         # down, one frame, up
//     key W               # key down this frame, up the next
//     shot name           # a PNG named name.png (with --screenshot DIR)
//     quit                # end now
class InputScript {
public:
    // A run counts its frames in an int. Spans are judged at the host's
    // highest frame rate, so a script that parses never runs past the count.
    static constexpr int kMaxFramesPerSecond = 1000;
    static constexpr double kMaxFrames = 2147483647.0;
    // A script longer than this is surely not one (a device or a mistake).
    static constexpr size_t kMaxBytes = 16u << 20;
    static constexpr float kMaxSeconds = 2147483.f;  // kMaxFrames / kMaxFramesPerSecond, about 24 days

    // Null and `error` set ("script.txt:7: unknown command 'jump'") on the
    // first bad line.
    static std::optional<InputScript> Parse(std::string_view text, const std::string& fileName, std::string& error);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return _commands; }

private:
    std::vector<ScriptCommand> _commands;
};
