#include "platform/scene/content_paths.h"

#include <unistd.h>

#include <climits>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path& ExtraRoot() {
    static fs::path root;
    return root;
}

// The binary does not move while it runs: looked up once.
const fs::path& BinaryFolder() {
    static const fs::path folder = [] {
        char buffer[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
        if (n <= 0) return fs::path();
        buffer[n] = '\0';
        return fs::path(buffer).parent_path();
    }();
    return folder;
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

}  // namespace

bool ContentPaths::IsSafeRelative(std::string_view relative) {
    if (relative.empty()) return false;
    fs::path p{std::string(relative)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        std::string s = part.string();
        if (s == ".." || s == ".") return false;
    }
    return true;
}

std::vector<fs::path> ContentPaths::Roots() {
    std::vector<fs::path> candidates;
    const fs::path& bin = BinaryFolder();
    if (!bin.empty()) candidates.push_back(bin / "content");
#ifdef TP_SOURCE_DIR
    candidates.push_back(fs::path(TP_SOURCE_DIR) / "content");
#endif
    if (!ExtraRoot().empty()) candidates.push_back(ExtraRoot());

    std::vector<fs::path> roots;
    for (auto& c : candidates) {
        if (!IsFolder(c)) continue;
        std::error_code ec;
        fs::path canonical = fs::weakly_canonical(c, ec);
        if (ec) canonical = c;
        bool seen = false;
        for (auto& r : roots) seen = seen || r == canonical;
        if (!seen) roots.push_back(canonical);
    }
    return roots;
}

fs::path ContentPaths::Find(std::string_view relative) {
    if (!IsSafeRelative(relative)) return {};
    for (const auto& root : Roots()) {
        fs::path p = root / fs::path(std::string(relative));
        std::error_code ec;
        if (fs::exists(p, ec)) return p;
    }
    return {};
}

void ContentPaths::SetExtraRoot(fs::path root) { ExtraRoot() = std::move(root); }

const fs::path& ContentPaths::extraRoot() { return ExtraRoot(); }

std::string ContentPaths::Describe(const fs::path& file) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(file, ec);
    if (ec) canonical = file;
    for (const auto& root : Roots()) {
        fs::path rel = canonical.lexically_relative(root);
        if (!rel.empty() && *rel.begin() != "..") return (fs::path("content") / rel).generic_string();
    }
    return file.generic_string();
}
