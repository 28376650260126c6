#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/event.h"
#include "platform/scene/scene.h"

class Engine;

// Progress of an asynchronous scene load; only polled.
struct AsyncLoad {
    bool isDone = false;
    float progress = 0.f;
    bool failed = false;
};

// The scenes a build knows, by name and build index, and the loaded ones.
// A load replaces every loaded scene except the persistent one (objects
// marked to survive loads live there).
class SceneManager {
public:
    using Builder = std::function<bool(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Adds a scene to the build; its build index is the registration order.
    int Register(std::string name, Builder build);
    int sceneCountInBuildSettings() const { return static_cast<int>(_definitions.size()); }
    int BuildIndexOf(const std::string& name) const;  // -1 when unknown
    std::string NameOf(int buildIndex) const;

    Scene* activeScene() { return _active; }
    Scene* persistentScene();
    std::vector<Scene*> loadedScenes() const;

    // Synchronous load: at once outside a frame, else at the end of the frame.
    // A load asked for while components wake (a scene being built, an object
    // switched on) also waits for the end of the frame, so the scene of the
    // component asking is never unloaded under its own creation step.
    // An unknown scene is a logged error and nothing changes.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // Asynchronous load: done on a later frame.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);

    void DontDestroyOnLoad(SceneObject* object);

    // Makes an empty scene active without touching others (tests, tools).
    Scene* CreateEmptyScene(const std::string& name);

    Event<Scene*> onSceneLoaded;

    // Engine bookkeeping.
    void EndOfFrame();
    void DestroyAll();

private:
    struct Definition {
        std::string name;
        Builder build;
    };
    struct PendingAsync {
        int buildIndex;
        std::shared_ptr<AsyncLoad> op;
        int framesLeft;
    };
    void DoLoad(int buildIndex);
    void UnloadAllButPersistent();

    Engine& _engine;
    std::vector<Definition> _definitions;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    Scene* _persistent = nullptr;
    int _pendingSync = -1;
    std::vector<PendingAsync> _pendingAsync;
};
