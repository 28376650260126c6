/*
 * Reads an input script, one command a line, into a list of ScriptCommands, or stops at the first
 * bad line with its file name and number. Load fetches the text under a size limit and hands it to
 * Parse, which cuts each line into words and lets a LineParser check the values the verb needs.
 * Parse also adds up how long the commands take at the highest frame rate, so a script too long to
 * count is refused before anything plays.
 */
#include "input_script.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/scene/content_paths.h"

namespace {

// Runs of blanks give no empty words. The carriage return counts as a blank, so a file with
// Windows line endings reads the same.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!current.empty()) out.push_back(std::move(current));
            // A moved-from string holds an unspecified value; clearing it makes it surely empty
            // for the next word.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

// from_chars also reads "inf" and "nan", hence the isfinite test. Trailing text such as "1.5s"
// fails because p stops before the end.
bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// A word of the script as an error message shows it: bytes that are not
// plain printable text escaped (a terminal would act on them), and cut.
std::string Shown(std::string_view word, size_t kShown = 40) {
    std::string out;
    for (size_t i = 0; i < word.size() && i < kShown; ++i) {
        // Unsigned, because a byte such as 0xE9 may be negative as a plain char, and its shifted
        // value would then index before the start of the hex table. Byte 0x1b comes out as \x1b: 1
        // from the high four bits, b from the low.
        unsigned char c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (word.size() > kShown) out += "... (" + std::to_string(word.size()) + " bytes)";
    return out;
}

// A minus sign is accepted, so a caller that needs a count must refuse negative values itself.
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Shot names become file names in the screenshot folder; keep them plain.
bool IsPlainName(const std::string& s) {
    // The leading dot rules out "." and "..", and the loop below lets no slash through, so a name
    // cannot point outside its folder.
    if (s.empty() || s[0] == '.' || s.size() > 100) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// Checks the values of one line. Each check returns false and leaves its message in error, so
// calls are chained with && and the first failure is the one reported. Count has to come first:
// the others index words without looking at its size. The words are held by reference and must
// outlive the parser.
struct LineParser {
    const std::vector<std::string>& words;
    std::string error;

    // n leaves out the verb: "move X Y SECONDS" has n = 3 and needs four words.
    bool Count(size_t n, const char* usage) {
        if (words.size() == n + 1) return true;
        error = std::string(words.size() < n + 1 ? "missing values" : "too many values") + " (usage: " + usage + ")";
        return false;
    }
    bool Float(size_t i, float& out, bool nonNegative) {
        if (!ParseFloat(words[i], out)) {
            error = "'" + Shown(words[i]) + "' is not a number";
            return false;
        }
        if (nonNegative && out < 0.f) {
            error = "'" + Shown(words[i]) + "' must not be negative";
            return false;
        }
        return true;
    }
    bool Point(size_t i, Vec2& out) { return Float(i, out.x, false) && Float(i + 1, out.y, false); }
    // A span the frame counter can hold at the host's highest frame rate.
    bool Seconds(size_t i, float& out) {
        if (!Float(i, out, true)) return false;
        if (out > InputScript::kMaxSeconds) {
            error = "'" + Shown(words[i]) + "' seconds is longer than a run can count frames (at most " +
                    std::to_string(static_cast<int>(InputScript::kMaxSeconds)) + ")";
            return false;
        }
        return true;
    }
};

}  // namespace

// Sets error only when it returns nothing. RunHeadless relies on that, since it tells a failed
// load by a non-empty error. Text without commands is a valid, empty script.
std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    InputScript script;
    int lineNo = 0;
    // A double, so adding up large frame counts cannot overflow the way an int would before the
    // limit is compared.
    double totalFrames = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines are counted as well, so the number in a message matches the line
        // in an editor.
        ++lineNo;
        // Cut before the line is split, so a '#' starts a comment even in the middle of a word.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = Words(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }

        ScriptCommand c;
        c.line = lineNo;
        LineParser p{words, {}};
        const std::string& verb = words[0];
        bool ok = false;
        if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            ok = p.Count(1, "wait SECONDS") && p.Seconds(1, c.seconds);
        } else if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            ok = p.Count(1, "frames N");
            if (ok && (!ParseInt(words[1], c.frames) || c.frames < 0)) {
                p.error = "'" + Shown(words[1]) + "' is not a whole number of frames";
                ok = false;
            }
        } else if (verb == "down") {
            c.kind = ScriptCommand::Kind::Down;
            ok = p.Count(2, "down X Y") && p.Point(1, c.point);
        } else if (verb == "move") {
            c.kind = ScriptCommand::Kind::Move;
            ok = p.Count(3, "move X Y SECONDS") && p.Point(1, c.point) && p.Seconds(3, c.seconds);
        } else if (verb == "up") {
            c.kind = ScriptCommand::Kind::Up;
            ok = p.Count(0, "up");
        } else if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            ok = p.Count(2, "tap X Y") && p.Point(1, c.point);
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
            ok = p.Count(1, "key K");
            if (ok && (c.key = KeyFromName(words[1])) == ::Key::None) {
                p.error = "unknown key '" + Shown(words[1]) + "'";
                ok = false;
            }
        } else if (verb == "shot") {
            c.kind = ScriptCommand::Kind::Shot;
            ok = p.Count(1, "shot NAME");
            if (ok && !IsPlainName(words[1])) {
                p.error = "shot name '" + Shown(words[1]) + "' must be letters, digits, '_', '-' or '.'";
                ok = false;
            }
            // With "shot" alone there is no words[1] to read, so the name is taken only after the
            // count has passed.
            c.name = ok ? words[1] : "";
        } else if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            ok = p.Count(0, "quit");
        } else {
            p.error = "unknown command '" + Shown(verb) + "'";
        }
        if (ok) {
            // The whole run must fit the frame counter too, not just each line.
            totalFrames += c.kind == ScriptCommand::Kind::Frames ? c.frames
                                                                 : static_cast<double>(c.seconds) * kMaxFramesPerSecond;
            // One frame more than their seconds: "move 800 900 0" still adds 1, so a long list of
            // instant moves also reaches the limit.
            if (c.kind == ScriptCommand::Kind::Tap || c.kind == ScriptCommand::Kind::Move) totalFrames += 1;
            if (totalFrames > kMaxFrames) {
                p.error = "the script runs longer than a run can count frames";
                ok = false;
            }
        }
        // An unknown verb lands here too, since ok starts out false and only a known verb can set
        // it.
        if (!ok) {
            // The larger limit keeps a long path readable where a bad word is cut at 40 bytes.
            error = Shown(fileName, 4096) + ":" + std::to_string(lineNo) + ": " + p.error;
            return std::nullopt;
        }
        script._commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    // A plain file within a size limit only: /dev/zero would be read until
    // memory runs out, a pipe with no writer would wait forever, and a folder
    // is no script at all.
    std::string text, why;
    if (!ContentPaths::ReadFile(file, kMaxBytes, text, why)) {
        error = file.string() + ": cannot be read (" + why + ")";
        return std::nullopt;
    }
    return Parse(text, file.string(), error);
}
