/*
 * Finds content files across an ordered list of root folders and reads them within a byte limit.
 * Find checks the relative path as text first, then tries each root from Roots and uses Contains
 * to check where the match really lies once links are resolved. Roots is rebuilt on every call, so
 * a changed extra root or a newly created folder takes effect at the next lookup. ReadFile does
 * none of these path checks and opens whatever path it is given.
 */
#include "platform/scene/content_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

#include "platform/log/log.h"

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
        // readlink does not terminate the string, so one byte is held back for the zero written
        // below.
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
    // Judged part by part, so "a/../b" is refused even though it would end up inside the folder,
    // while a name such as "a..b" passes.
    for (const auto& part : p) {
        std::string s = part.string();
        if (s == ".." || s == ".") return false;
    }
    return true;
}

std::vector<fs::path> ContentPaths::Roots() {
    std::vector<fs::path> candidates;
    // A level maker's folder comes first: the files it holds override the shipped ones.
    if (!ExtraRoot().empty()) candidates.push_back(ExtraRoot());
    const fs::path& bin = BinaryFolder();
    if (!bin.empty()) {
        candidates.push_back(bin / "content");
        // Installed: the binary in <prefix>/bin, its content in the system's data folder.
        candidates.push_back(bin.parent_path() / "share" / "tapepaint" / "content");
    }
#ifdef TP_SOURCE_DIR
    candidates.push_back(fs::path(TP_SOURCE_DIR) / "content");
#endif

    std::vector<fs::path> roots;
    for (auto& c : candidates) {
        if (!IsFolder(c)) continue;
        std::error_code ec;
        // Resolved paths let the same folder reached by two routes count once, at its earlier
        // place in the order. Describe also relies on this form when it compares paths.
        fs::path canonical = fs::weakly_canonical(c, ec);
        if (ec) canonical = c;
        bool seen = false;
        for (auto& r : roots) seen = seen || r == canonical;
        if (!seen) roots.push_back(canonical);
    }
    return roots;
}

bool ContentPaths::Contains(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    fs::path realRoot = fs::canonical(root, ec);
    if (ec) return false;
    fs::path real = fs::canonical(path, ec);
    if (ec) return false;
    // Compared by path parts, not as a text prefix: for root /a/content, the path /a/content2/x
    // becomes ../content2/x and is refused. The root itself gives "." and counts as inside. Both
    // paths must exist, or canonical fails and the answer is false.
    fs::path rel = real.lexically_relative(realRoot);
    return !rel.empty() && *rel.begin() != "..";
}

fs::path ContentPaths::Find(std::string_view relative) {
    if (!IsSafeRelative(relative)) return {};
    for (const auto& root : Roots()) {
        fs::path p = root / fs::path(std::string(relative));
        std::error_code ec;
        if (!fs::exists(p, ec)) continue;
        // A link may point anywhere; content is only what lies inside the folder.
        if (!Contains(root, p)) {
            Log::Error("content/" + std::string(relative) + ": links outside the content folder; it is not read");
            return {};
        }
        return p;
    }
    return {};
}

bool ContentPaths::ReadFile(const fs::path& file, size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    // Non-blocking, so opening a pipe returns at once instead of waiting for a writer.
    int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Checks the opened descriptor, not the path, so the file examined is the same one that is
    // read below.
    bool ok = fstat(fd, &info) == 0;
    if (!ok) {
        error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ok = false;
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = std::to_string(info.st_size) + " bytes, more than the limit of " + std::to_string(maxBytes);
        ok = false;
    }
    if (ok) {
        out.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        // read may deliver less than asked, so it repeats until the size from fstat is reached. A
        // file that grew meanwhile is cut at that size; one that shrank ends the loop early, and
        // the resize below drops the unread tail.
        while (done < out.size()) {
            ssize_t n = read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        out.resize(done);
    }
    close(fd);
    if (!ok) out.clear();
    return ok;
}

void ContentPaths::SetExtraRoot(fs::path root) { ExtraRoot() = std::move(root); }

const fs::path& ContentPaths::extraRoot() { return ExtraRoot(); }

std::string ContentPaths::Describe(const fs::path& file) {
    std::error_code ec;
    // The weak form also accepts a file that does not exist, so a missing one can still be named
    // in a message.
    fs::path canonical = fs::weakly_canonical(file, ec);
    if (ec) canonical = file;
    for (const auto& root : Roots()) {
        fs::path rel = canonical.lexically_relative(root);
        if (!rel.empty() && *rel.begin() != "..") return (fs::path("content") / rel).generic_string();
    }
    return file.generic_string();
}
