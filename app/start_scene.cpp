#include "start_scene.h"

#include <unistd.h>

#include <cstdio>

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
    // main() has already refused a --content-dir that is not a folder.
    if (!o.contentDir.empty()) ContentPaths::SetExtraRoot(o.contentDir);
    return console;
}

}  // namespace

// Members initialize in declaration order, not in the order written here, so _console must stay
// declared above _saves.
HostStart::HostStart(const HostOptions& o) : _console(AttachConsoleAndContent(o)), _saves(o.dataDir) {
    Random::Seed(o.seed);
}

HostStart::~HostStart() { Log::RemoveSink(_console); }

bool StartScene(Engine& engine, const std::string& scene) {
    SceneManager& scenes = engine.scenes();
    RegisterGameScenes(scenes);
    // The BuildIndexOf check keeps an unknown name from reaching LoadScene; an empty name skips
    // the lookup.
    const bool loaded = scene.empty() ? scenes.LoadScene(0) : scenes.BuildIndexOf(scene) >= 0 && scenes.LoadScene(scene);
    if (loaded) return true;
    std::string known;
    for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) known += (i ? ", " : "") + scenes.NameOf(i);
    std::fprintf(stderr, "tapepaint: no scene named '%s' (scenes: %s)\n", scene.c_str(), known.c_str());
    return false;
}
