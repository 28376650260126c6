#pragma once
// Linux calls the engine makes that emscripten's C library lacks, each with
// the same meaning on the page's file system. Included first in every file
// of the web build.
#ifdef __cplusplus
#include <cerrno>
#include <cstdio>
#else
#include <errno.h>
#include <stdio.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
// The page runs one thread, so nothing can appear between the look and the
// rename: checking first is the no-replace rename.
static inline int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
                            unsigned int flags) {
    struct stat existing;
    if ((flags & RENAME_NOREPLACE) && fstatat(newdirfd, newpath, &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return renameat(olddirfd, oldpath, newdirfd, newpath);
}
#endif

#ifdef __cplusplus
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

// libc++ 14 has no floating-point std::from_chars. This one reads what the
// standard one reads in its general format (no leading space or '+', no hex
// prefix), always in the "C" locale's notation, as the standard's does.
namespace std {
namespace web_shim {
template <class T, T (*Convert)(const char*, char**)>
inline from_chars_result FromChars(const char* first, const char* last, T& value) {
    if (first >= last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    const char* digits = first + (*first == '-');
    char buffer[128];
    size_t n = static_cast<size_t>(last - first);
    if (n >= sizeof buffer) n = sizeof buffer - 1;
    memcpy(buffer, first, n);
    buffer[n] = '\0';
    // "0x1p3" reads as the 0 before the x, as the general format does.
    if (digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        buffer[digits + 1 - first] = '\0';
    char* end = nullptr;
    errno = 0;
    const T parsed = Convert(buffer, &end);
    if (end == buffer) return {first, errc::invalid_argument};
    const char* stop = first + (end - buffer);
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}
}  // namespace web_shim

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return web_shim::FromChars<float, strtof>(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return web_shim::FromChars<double, strtod>(first, last, value);
}
}  // namespace std
#endif
