#include "start_scene.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/util/random.h"

namespace {

// The console comes first, so a save folder that cannot be used says so on it.
int AttachConsoleAndContent(const HostOptions& o) {
    int console = Log::AttachConsole(isatty(STDOUT_FILENO) != 0);
    if (!o.contentDir.empty()) {
        std::error_code ec;
        // A mistyped folder would leave a level maker playing the shipped files unawares.
        if (!std::filesystem::is_directory(o.contentDir, ec))
            Log::Error("--content-dir " + o.contentDir.string() + " is not a folder; only the game's own content is read.");
        ContentPaths::SetExtraRoot(o.contentDir);
    }
    return console;
}

}  // namespace

HostStart::HostStart(const HostOptions& o) : _console(AttachConsoleAndContent(o)), _saves(o.dataDir) {
    Random::Seed(o.seed);
}

HostStart::~HostStart() { Log::RemoveSink(_console); }

bool StartScene(Engine& engine, const std::string& scene) {
    SceneManager& scenes = engine.scenes();
    RegisterGameScenes(scenes);
    const bool loaded = scene.empty() ? scenes.LoadScene(0) : scenes.BuildIndexOf(scene) >= 0 && scenes.LoadScene(scene);
    if (loaded) return true;
    std::string known;
    for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) known += (i ? ", " : "") + scenes.NameOf(i);
    std::fprintf(stderr, "tapepaint: no scene named '%s' (scenes: %s)\n", scene.c_str(), known.c_str());
    return false;
}
