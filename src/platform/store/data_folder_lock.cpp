/*
 * Holds a non-blocking exclusive flock on a plain file in the folder; the open descriptor carries
 * the lock until it is closed.
 */
#include "platform/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string DataFolderLock::Take(const std::filesystem::path& folder) {
    // A lock this object still held on the same folder would make the flock below fail, even
    // within one process.
    Release();
    const std::filesystem::path file = FileIn(folder);
    // Never through a link planted in the folder, and private like the saves.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return file.string() + " cannot be opened: " + std::strerror(errno);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return file.string() + " is not a plain file";
    }
    // The mode given to open counts only on creation; an existing 0644 file (0644 & 077 = 044)
    // gets here.
    if (info.st_mode & 077) fchmod(fd, 0600);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? std::string("another TapePaint is playing on this data folder")
                                    : file.string() + " cannot be locked: " + std::strerror(error);
    }
    _fd = fd;
    return {};
}

void DataFolderLock::Release() {
    if (_fd >= 0) close(_fd);
    _fd = -1;
}
