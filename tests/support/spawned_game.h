#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// Starts args[0] (the built game) with the rest as its arguments, its output
// and errors into `out`, without a shell or a preload between, so a signal
// sent to the pid reaches the game itself. -1 when it cannot be started.
pid_t SpawnGame(const std::vector<std::string>& args, const std::filesystem::path& out);
