#pragma once
#include <string>

#include "host_options.h"
#include "save_folder.h"

class Engine;

// What both hosts set up before their engine and keep while it runs: the log
// on the console, the extra content root, the save folder and the seeded
// random numbers. The console sink goes when this does.
class HostStart {
public:
    explicit HostStart(const HostOptions& options);
    ~HostStart();
    HostStart(const HostStart&) = delete;
    HostStart& operator=(const HostStart&) = delete;

private:
    int _console;
    SaveFolder _saves;
};

// Registers the game's scenes and loads the one named (build index 0 when the
// name is empty). False, with the known scenes on stderr, when none has that name.
bool StartScene(Engine& engine, const std::string& scene);
