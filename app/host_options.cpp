/*
 * Turns the command line into a HostOptions, or into one error message and no options at all. A
 * single pass over the arguments stores each flag and checks its own value; flags that cannot go
 * together are looked for after that pass, so their order on the command line makes no difference.
 * When a flag is repeated, the last value stays. The usage text is kept here too, next to the
 * parser it describes.
 */
#include "host_options.h"

#include <charconv>
#include <string_view>

namespace {

// The number must fill the whole text: "60" passes, but "60x" leaves p at the x and fails. Empty
// text, a leading blank or plus sign, and a value too big for T fail as well. A minus sign is read
// only when T is signed, so "-1" is no seed.
template <class T>
bool ParseWhole(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::optional<HostOptions> ParseHostOptions(int argc, const char* const* argv, std::string& error) {
    HostOptions o;
    // Starts at 1 because argv[0] is the program's own name. The value lambda below also moves i,
    // so one turn may use up two arguments.
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // Takes the next argument as it stands, even one that looks like a flag: "--script --demo"
        // names a script file called --demo and does not switch the demo on. It fails only when no
        // argument is left, and sets the error itself, so callers just return.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        // Flags without a value only set a switch, and the loop goes on. Even after --help, a
        // later unknown flag still makes the whole parse fail.
        if (flag == "--headless") o.headless = true;
        else if (flag == "--demo") o.demo = true;
        else if (flag == "--dev") o.dev = true;
        else if (flag == "--stats") o.stats = true;
        else if (flag == "--autoplay") o.autoplay = true;
        else if (flag == "--help" || flag == "-h") o.help = true;
        else if (flag == "--version") o.version = true;
        else if (flag == "--sound") o.sound = true;
        else if (flag == "--frames") {
            // Parsed into a local first, so o.frames is set only by a valid number. Zero is
            // allowed and differs from leaving the flag out: RunHeadless then runs no frame, where
            // an unset value gives its default or no limit.
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseWhole(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (flag == "--levels") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseWhole(v, n) || n < 1) {
                error = "--levels needs a whole number of levels from 1, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.levels = n;
        } else if (flag == "--fps") {
            if (!value(v)) return std::nullopt;
            // Written straight into o before the range is checked; that is harmless because a
            // failure returns no options. Zero has to be refused, since RunHeadless divides 1 by
            // this rate to get its step.
            if (!ParseWhole(v, o.fps) || o.fps < 1 || o.fps > 1000) {
                error = "--fps needs a frame rate from 1 to 1000, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            if (!value(v)) return std::nullopt;
            // The range comes from the type of o.seed, 32 bits without a sign: 4294967295 is
            // taken, 4294967296 is out of range.
            if (!ParseWhole(v, o.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (flag == "--script" || flag == "--report" || flag == "--data-dir" || flag == "--screenshot" ||
                   flag == "--content-dir" || flag == "--scene" || flag == "--bake" || flag == "--check") {
            if (!value(v)) return std::nullopt;
            // An empty path or name means "not given" in HostOptions, so an empty value would be
            // dropped without a word if it were let through.
            if (v.empty()) {
                error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            // The last else takes whatever is left as the scene. A flag added to the condition
            // above needs its own branch here, or its value would end up in o.scene.
            if (flag == "--script") o.script = v;
            else if (flag == "--report") o.report = v;
            else if (flag == "--data-dir") o.dataDir = v;
            else if (flag == "--screenshot") o.screenshotDir = v;
            else if (flag == "--content-dir") o.contentDir = v;
            else if (flag == "--check") o.check = v;
            else if (flag == "--bake") {
                o.bake = v;
                o.headless = true;  // baking never opens a window
            }
            else o.scene = v;
        } else {
            error = "unknown flag '" + std::string(flag) + "'";
            return std::nullopt;
        }
    }
    // These checks need the finished options, so they come after the loop. --bake with --autoplay
    // passes this one and is refused by the next.
    if (!o.bake.empty() && (o.demo || !o.script.empty() || !o.scene.empty())) {
        error = "--bake plays the level's solution by itself; leave out --demo, --script and --scene";
        return std::nullopt;
    }
    if (o.autoplay && (o.demo || !o.script.empty() || !o.bake.empty() || !o.scene.empty())) {
        error = "--autoplay plays the whole game by itself from the first scene; leave out --demo, --script, --bake and --scene";
        return std::nullopt;
    }
    if (o.levels && !o.autoplay) {
        error = "--levels says how many levels --autoplay plays; give --autoplay too";
        return std::nullopt;
    }
    // RunHeadless looks for a script before it looks for the demo, so with both the demo would not
    // play.
    if (o.demo && !o.script.empty()) {
        error = "--demo plays the level by itself; leave out --script";
        return std::nullopt;
    }
    return o;
}

// A raw string: line breaks and columns are printed just as typed. Nothing ties it to the parser,
// so a new flag, or a changed default such as seed 0 or 60 fps, must be edited here by hand.
std::string HostUsage() {
    return R"(Usage: tapepaint [flags]

Opens the game in a portrait window, or runs it headless on a fixed step.

  --headless          run without a window, on a fixed step
  --frames N          headless: run N frames and exit (with --script: at most N frames)
  --script FILE       headless: play an input script (see README.md)
  --report OUT.json   headless: write what happened (scene, frames, time, prefs,
                      analytics, log, haptics) when the run ends
  --data-dir DIR      keep saves in DIR instead of the player's data folder
  --seed N            seed the game's random numbers (default 0)
  --fps N             frames per second of the fixed step (default 60)
  --scene NAME        start in this scene instead of the first one
  --screenshot DIR    write the script's shots as PNG files into DIR (needs a display)
  --content-dir DIR   a level maker's content folder, looked in first: the files it holds
                      override the shipped ones (with --bake, what is baked is written there)
  --check FILE        check a level or map file and list every error with its field;
                      exit 0 when it is clean
  --autoplay          the bot plays the whole game through the screen as a person does:
                      walks to each zone, plays its level, collects the coins, buys in the
                      store, upgrades in the shop, goes on map by map, on a temporary
                      data folder unless --data-dir; in a window where there is a display,
                      else headless, printing what it does
  --levels N          with --autoplay: stop after N levels
  --demo              headless: the autoplay bot plays the first level on a temporary
                      data folder (unless --data-dir); prints what happened
  --bake LEVEL|all    headless: play a level's solution (or every shipped level's) and write
                      its reference picture and its careful and careless scripts beside it
  --dev               window: the development keys W F C V T U H work (they always do headless)
  --stats             window: frame rate, frame ms and triangles in a corner; a summary line at exit
  --sound             headless: run on the real clock and play the sound (prints each sound
                      as it starts; SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE records it)
  --help              this text
  --version           the game's version
)";
}
