#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// The built game binary run as a command, its output (stdout and stderr
// together) and exit code kept. Tests that include this are built with
// TAPEPAINT_BIN naming the binary.
struct BinaryRun {
    int exitCode = -1;
    std::string output;
};

// With no display unless `env` names one, so nothing can open a window.
inline BinaryRun RunTapepaint(const std::string& args, const std::string& env = "env -u DISPLAY -u WAYLAND_DISPLAY") {
    const std::string command = env + " '" TAPEPAINT_BIN "' " + args + " 2>&1";
    BinaryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
