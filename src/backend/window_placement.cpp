#include "backend/window_placement.h"

#include <fstream>
#include <sstream>

#include "platform/store/data_folder.h"

std::string WindowPlacement::ToText() const {
    std::ostringstream out;
    out << x << ' ' << y << ' ' << width << ' ' << height << ' ' << (fullscreen ? 1 : 0) << '\n';
    return out.str();
}

std::optional<WindowPlacement> WindowPlacement::FromText(const std::string& text) {
    std::istringstream in(text);
    WindowPlacement p;
    int full = 0;
    // Too few numbers, a word, or a number too big for int all fail here.
    if (!(in >> p.x >> p.y >> p.width >> p.height >> full)) return std::nullopt;
    std::string rest;
    // Anything but white space after the fifth number rejects the text.
    if (in >> rest) return std::nullopt;
    if (full != 0 && full != 1) return std::nullopt;
    // A size no screen has means the file is not ours, or damaged.
    constexpr int kMaxSize = 32768;
    if (p.width < kMinSize || p.height < kMinSize || p.width > kMaxSize || p.height > kMaxSize) return std::nullopt;
    // Negative positions are allowed, since a screen left of or above the main one has them.
    if (p.x < -kMaxSize || p.x > kMaxSize || p.y < -kMaxSize || p.y > kMaxSize) return std::nullopt;
    p.fullscreen = full == 1;
    return p;
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& file, std::string& error) {
    error.clear();
    std::error_code ec;
    // A missing file is no error: the result is empty and so is the error string, which lets a
    // caller tell it from a damaged file.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    auto placement = FromText(text.str());
    if (!placement) error = file.string() + ": not a window placement (x y width height fullscreen)";
    return placement;
}

bool WindowPlacement::Save(const std::filesystem::path& file, std::string& error) const {
    // Written beside and renamed over, so a crash mid-write leaves the old placement.
    std::filesystem::path temp = file;
    temp += ".new";
    // Private like every save: made 0600 before a byte is written, and the
    // rename carries that mode over whatever an older run left.
    if (const std::string why = MakeFilePrivate(temp); !why.empty()) {
        error = temp.string() + ": cannot be written: " + why;
        return false;
    }
    {
        std::ofstream out(temp, std::ios::trunc);
        out << ToText();
        if (!out) {
            error = temp.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
