#include "input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!current.empty()) out.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Shot names become file names in the screenshot folder; keep them plain.
bool IsPlainName(const std::string& s) {
    if (s.empty() || s[0] == '.' || s.size() > 100) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

struct LineParser {
    const std::vector<std::string>& words;
    std::string error;

    bool Count(size_t n, const char* usage) {
        if (words.size() == n + 1) return true;
        error = std::string(words.size() < n + 1 ? "missing values" : "too many values") + " (usage: " + usage + ")";
        return false;
    }
    bool Float(size_t i, float& out, bool nonNegative) {
        if (!ParseFloat(words[i], out)) {
            error = "'" + words[i] + "' is not a number";
            return false;
        }
        if (nonNegative && out < 0.f) {
            error = "'" + words[i] + "' must not be negative";
            return false;
        }
        return true;
    }
    bool Point(size_t i, Vec2& out) { return Float(i, out.x, false) && Float(i + 1, out.y, false); }
};

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    InputScript script;
    int lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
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
            ok = p.Count(1, "wait SECONDS") && p.Float(1, c.seconds, true);
        } else if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            ok = p.Count(1, "frames N");
            if (ok && (!ParseInt(words[1], c.frames) || c.frames < 0)) {
                p.error = "'" + words[1] + "' is not a whole number of frames";
                ok = false;
            }
        } else if (verb == "down") {
            c.kind = ScriptCommand::Kind::Down;
            ok = p.Count(2, "down X Y") && p.Point(1, c.point);
        } else if (verb == "move") {
            c.kind = ScriptCommand::Kind::Move;
            ok = p.Count(3, "move X Y SECONDS") && p.Point(1, c.point) && p.Float(3, c.seconds, true);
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
                p.error = "unknown key '" + words[1] + "'";
                ok = false;
            }
        } else if (verb == "shot") {
            c.kind = ScriptCommand::Kind::Shot;
            ok = p.Count(1, "shot NAME");
            if (ok && !IsPlainName(words[1])) {
                p.error = "shot name '" + words[1] + "' must be letters, digits, '_', '-' or '.'";
                ok = false;
            }
            c.name = ok ? words[1] : "";
        } else if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            ok = p.Count(0, "quit");
        } else {
            p.error = "unknown command '" + verb + "'";
        }
        if (!ok) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + p.error;
            return std::nullopt;
        }
        script._commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}
