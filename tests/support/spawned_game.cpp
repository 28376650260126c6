/*
 * Starts a program with posix_spawn, its standard output and errors both going to one file, and
 * returns its pid without waiting for it to end.
 */
#include "support/spawned_game.h"

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

pid_t SpawnGame(const std::vector<std::string>& args, const std::filesystem::path& out) {
    if (args.empty()) return -1;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Actions run in the order added, so stderr copies descriptor 1 after it points at the file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}
