#include "display_for_tests.h"

#include <dlfcn.h>
#include <poll.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
        // A test binary that crashes never runs its exit handlers: Xvfb must
        // still go with it, and must not hold the test's output open, or the
        // test runner waits on that output for as long as Xvfb lives.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int quiet = open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            dup2(quiet, STDIN_FILENO);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        std::string fd = std::to_string(fds[1]);
        // -displayfd: Xvfb picks a free display number and writes it to us.
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // Xvfb writes its display number once it is up; one that hangs (slowed
    // by a sanitizer, or stuck on a lock file) must not hang the tests.
    std::string number;
    bool ended = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') ended = true;
        else number += c;
    }
    close(fds[0]);
    if (!ended || number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return ended ? "Xvfb did not start" : "Xvfb did not start within 20 s";
    }
    g_xvfb = pid;
    std::atexit(StopXvfb);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return "";
}

}  // namespace

std::string EnsureDisplay() {
    static std::string reason = [] {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa unloads its software driver when the last context goes; what
        // it leaked would then be reported from an unknown module, which no
        // suppression can name. Kept loaded, its leaks name the driver.
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
#endif
        const char* d = std::getenv("DISPLAY");
        if (d && *d) return std::string();
        return StartXvfb();
    }();
    return reason;
}
