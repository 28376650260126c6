/*
 * Finds the folder for the player's data and gives what it creates there owner-only permissions.
 * DefaultDataFolder picks a base from the environment, the password database or the temporary
 * folder, then has EnsureDataFolder create the game's folder in it. PrepareDataFile is
 * MakeFilePrivate plus a log message.
 */
#include "platform/store/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/log/log.h"

namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service, a bare container): ask the password database.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return {};
}

}  // namespace

bool EnsureDataFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // One level at a time, so each folder made here is made private.
    std::filesystem::path made;
    for (const auto& part : folder) {
        made /= part;
        // Only a folder made by this very call gets the chmod; one that exists makes mkdir fail
        // and keeps its mode. Other failures show up in the check below.
        if (mkdir(made.c_str(), 0700) == 0) chmod(made.c_str(), 0700);  // the umask may have taken bits away
    }
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::Error("Data folder: cannot create " + folder.string() + ": " + (ec ? ec.message() : "not a folder"));
        return false;
    }
    return true;
}

std::string MakeFilePrivate(const std::filesystem::path& file) {
    // No O_TRUNC, so existing content stays. O_NOFOLLOW makes a link at the end of the path fail
    // with ELOOP, and O_NONBLOCK keeps a pipe without a reader from blocking the open.
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return errno == ELOOP ? std::string("it is a symbolic link") : std::string(std::strerror(errno));
    struct stat info {};
    bool plain = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // 077 covers group and others: 0644 & 077 is 044, so the mode is tightened, while 0600 gives 0
    // and is left.
    if (plain && (info.st_mode & 077)) fchmod(fd, 0600);
    close(fd);
    return plain ? std::string() : std::string("it is not a plain file");
}

bool PrepareDataFile(const std::filesystem::path& file) {
    const std::string why = MakeFilePrivate(file);
    if (!why.empty()) Log::Error("Data folder: " + file.string() + " cannot be used: " + why);
    return why.empty();
}

std::filesystem::path DefaultDataFolder() {
    std::filesystem::path base;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (std::filesystem::path home = HomeFolder(); !home.empty()) {
        base = home / ".local" / "share";
    } else {
        std::error_code ec;
        base = std::filesystem::temp_directory_path(ec);
        Log::Warning("Data folder: no home folder; using " + base.string());
    }
    std::filesystem::path folder = base / "tapepaint";
    // The path is returned even when this fails; the failure is only logged.
    EnsureDataFolder(folder);
    return folder;
}

std::filesystem::path SettingsFileIn(const std::filesystem::path& folder) { return folder / "settings.db"; }
