/*
 * Keeps the list of scene builders and the loaded scenes, and decides when a requested load may
 * run. A request by name is turned into a build index first; a load by index then either runs
 * DoLoad at once or waits in _pendingSync or _pendingAsync until EndOfFrame. DoLoad unloads,
 * builds and announces in that order. _active and _persistent are plain pointers into _scenes,
 * which owns the scenes, so code that erases scenes must also reset them.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"

SceneManager::SceneManager(Engine& engine) : _engine(engine) {}

SceneManager::~SceneManager() = default;

// A name registered again gets the new builder but keeps its old index, so indices already handed
// out stay valid.
int SceneManager::Register(std::string name, Builder build) {
    for (size_t i = 0; i < _definitions.size(); ++i) {
        if (_definitions[i].name == name) {
            _definitions[i].build = std::move(build);
            return static_cast<int>(i);
        }
    }
    _definitions.push_back({std::move(name), std::move(build)});
    return static_cast<int>(_definitions.size()) - 1;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < _definitions.size(); ++i)
        if (_definitions[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
    return _definitions[buildIndex].name;
}

// Made on first use, with build index -1 since no builder stands behind it. The pointer stays good
// as _scenes grows, because the vector holds unique_ptrs.
Scene* SceneManager::persistentScene() {
    if (!_persistent) {
        _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
        _persistent = _scenes.back().get();
    }
    return _persistent;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    return out;
}

bool SceneManager::LoadScene(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the build.");
        return false;
    }
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build.");
        return false;
    }
    // There is one slot: a second request before the end of the frame replaces the first. True
    // then means accepted, not yet loaded.
    if (_engine.insideFrame() || _engine.waking()) _pendingSync = buildIndex;
    else DoLoad(buildIndex);
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the build.");
        auto op = std::make_shared<AsyncLoad>();
        op->failed = true;
        op->isDone = true;
        return op;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncLoad>();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build.");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    // Loading takes a couple of frames; the caller only polls.
    _pendingAsync.push_back({buildIndex, op, 2});
    return op;
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    if (object->transform().parent()) {
        Log::Warning("Only root objects survive scene loads; '" + object->name() + "' is a child.");
        return;
    }
    object->MoveToScene(persistentScene());
}

Scene* SceneManager::CreateEmptyScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name, BuildIndexOf(name)));
    _active = _scenes.back().get();
    return _active;
}

void SceneManager::EndOfFrame() {
    if (_pendingSync >= 0) {
        int index = _pendingSync;
        // Cleared before loading, so a request that has to wait, made during the build, is kept
        // for the next EndOfFrame.
        _pendingSync = -1;
        DoLoad(index);
    }
    for (size_t i = 0; i < _pendingAsync.size();) {
        auto& p = _pendingAsync[i];
        // A request starts at 2: the first pass leaves 1 and reports 0.5, the second reaches 0 and
        // loads.
        if (--p.framesLeft > 0) {
            p.op->progress = 0.5f;
            ++i;
            continue;
        }
        // Copied and erased before the load, which may append requests and move the vector's
        // storage.
        PendingAsync done = p;
        _pendingAsync.erase(_pendingAsync.begin() + i);
        DoLoad(done.buildIndex);
        done.op->progress = 1.f;
        done.op->isDone = true;
    }
}

void SceneManager::UnloadAllButPersistent() {
    for (auto& s : _scenes) {
        if (s.get() == _persistent) continue;
        // Walks a local list, since destroying a root may change the scene's own.
        auto roots = s->roots();
        for (SceneObject* root : roots) _engine.DestroyNow(root);
    }
    _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(), [this](auto& s) { return s.get() != _persistent; }),
                  _scenes.end());
    _active = nullptr;
}

// Expects an index its callers have already checked. A builder that returns false is only logged:
// the scene stays active and onSceneLoaded is still raised.
void SceneManager::DoLoad(int buildIndex) {
    UnloadAllButPersistent();
    auto& def = _definitions[buildIndex];
    _scenes.push_back(std::make_unique<Scene>(def.name, buildIndex));
    _active = _scenes.back().get();
    if (def.build && !def.build(*_active)) Log::Error("Scene '" + def.name + "' did not build completely.");
    onSceneLoaded.Raise(_active);
}

void SceneManager::DestroyAll() {
    for (auto& s : _scenes) {
        auto roots = s->roots();
        for (SceneObject* root : roots) _engine.DestroyNow(root);
    }
    _scenes.clear();
    _active = nullptr;
    _persistent = nullptr;
}
