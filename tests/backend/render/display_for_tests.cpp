#include "display_for_tests.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

pid_t g_xvfb = 0;

void StopXvfb() {
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = 0;
    }
}

std::string StartXvfb() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return "no display and no Xvfb (install xvfb) to draw on";
    int fds[2];
    if (pipe(fds) != 0) return "cannot make a pipe for Xvfb";
    pid_t pid = fork();
    if (pid < 0) return "cannot start Xvfb";
    if (pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        // -displayfd: Xvfb picks a free display number and writes it to us.
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return "Xvfb did not start";
    }
    g_xvfb = pid;
    std::atexit(StopXvfb);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return "";
}

}  // namespace

std::string EnsureDisplay() {
    static std::string reason = [] {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) return std::string();
        return StartXvfb();
    }();
    return reason;
}
