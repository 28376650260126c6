/*
 * Drives a world frame by frame: Step advances the clock, then runs modules, component passes,
 * routines and delayed calls in a fixed order, and carries out requested destroys at the end.
 * Hooks may change the lists being walked, so removals leave null holes or flags, and the lists
 * are closed up later, in Compact, SweepTasks and the ends of RunStarts and RunDelayedCalls.
 * Components enter the pass lists through EnableComponent and leave them through DisableComponent
 * or DropFromPass. Routine waits and Time read their clock from the current engine, a process-wide
 * pointer that the constructor and Step set.
 */
#include "platform/loop/engine.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/util/invariants.h"

namespace {
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}
}  // namespace

// A started routine. root is the outermost coroutine and is emptied once its frame is destroyed;
// running is true while a resume of it is on the stack, when the frame must not be destroyed.
struct Engine::Task {
    uint64_t id;
    Component* owner;
    Routine::Handle root;
    bool running = false;
    bool stopRequested = false;

    // Follows the child links to the innermost awaited routine, whose wait decides when the whole
    // chain goes on. Needs a non-empty root.
    Routine::Handle Leaf() const {
        Routine::Handle h = root;
        while (h.promise().child) h = h.promise().child;
        return h;
    }
};

struct Engine::DelayedCall {
    Component* owner;
    std::string key;
    std::function<void()> call;
    // On the scaled game clock, so a timeScale of 0 holds the call back.
    double when;
    float rate;  // < 0: once
    bool cancelled = false;
};

namespace {
uint64_t NextEngineSerial() {
    // Starts at 1 because a ModuleCache with engine 0 means that nothing is cached yet.
    static uint64_t next = 1;
    return next++;
}
}  // namespace

// The SceneManager is built in the initialiser list, so its constructor runs while the previous
// engine, if there is one, is still current.
Engine::Engine() : _serial(NextEngineSerial()), _scenes(std::make_unique<SceneManager>(*this)) {
    _previous = CurrentEngine();
    CurrentEngine() = this;
}

Engine::~Engine() {
    // What the objects write as they go is saved as one whole, like a frame.
    SettingsStore::Instance().BeginFrame();
    // Modules are told to shut down while the objects still exist, but are freed only after them,
    // so an OnDestroy can still reach a module.
    ForEachModule([&](EngineModule& m) { m.Shutdown(); });
    _scenes->DestroyAll();
    // Whatever is left (objects made outside any scene) goes too.
    while (!objects().empty()) {
        // objects() has just compacted the list, so the last entry is not null. Climbing to the
        // root lets one DestroyNow take the whole tree.
        SceneObject* root = _objectList.back();
        while (root->transform().parent()) root = root->transform().parent()->sceneObject();
        DestroyNow(root);
    }
    // A Task does not free its coroutine itself. Routines started without an owner are not stopped
    // by the destroys above, so their frames are destroyed here.
    for (auto& t : _tasks)
        if (t->root) t->root.destroy();
    _tasks.clear();
    _scenes.reset();
    _modules.clear();
    SettingsStore::Instance().EndFrame();
    if (CurrentEngine() == this) CurrentEngine() = _previous;
}

// Needs a live engine; code that may run without one asks CurrentOrNull instead.
Engine& Engine::Current() { return *CurrentEngine(); }
Engine* Engine::CurrentOrNull() { return CurrentEngine(); }

// ---- frame -----------------------------------------------------------------

void Engine::Step(float dt) {
    // Put back at the end, so an engine stepped from inside another one's frame hands Current back
    // to it.
    Engine* before = CurrentEngine();
    CurrentEngine() = this;
    _insideFrame = true;
    // Every store write of the frame lands in one transaction, so a kill
    // keeps whole game actions only.
    SettingsStore::Instance().BeginFrame();

    // A negative dt counts as 0. The cap applies to both clocks: with maximumDeltaTime 0.1 and
    // timeScale 0.5, a stall of 2 s moves unscaledTime by 0.1 and time by 0.05.
    float capped = std::min(std::max(dt, 0.f), _clock.maximumDeltaTime);
    _clock.unscaledDeltaTime = capped;
    _clock.deltaTime = capped * _clock.timeScale;
    _clock.unscaledTime += capped;
    _clock.time += _clock.deltaTime;
    _clock.frameCount++;

    ForEachModule([&](EngineModule& m) { m.Input(); });

    // Fed with scaled time, so slow motion gives fewer fixed steps, not shorter ones. With a step
    // of 0.02, a frame of 0.05 runs two steps and carries about 0.01 over. The loop's test for a
    // positive step keeps a step of 0 from looping forever.
    _accumulator += _clock.deltaTime;
    // Tolerance keeps a frame of exactly 0.02 s from losing its step to rounding.
    while (_accumulator + 1e-9 >= _clock.fixedDeltaTime && _clock.fixedDeltaTime > 0) {
        _accumulator -= _clock.fixedDeltaTime;
        _clock.fixedTime += _clock.fixedDeltaTime;
        // Makes Time::deltaTime report the fixed step to whatever runs until the flag is cleared.
        _clock.inFixedStep = true;
        RunStarts();
        RunPass(Component::Pass::FixedUpdate, &Component::FixedUpdate);
        ForEachModule([&](EngineModule& m) { m.PhysicsStep(_clock.fixedDeltaTime); });
        ResumeRoutines(RoutineWait::PhysicsStep);
        _clock.inFixedStep = false;
    }

    // Needed again after the fixed steps: a frame may have had none, and their hooks may have
    // enabled more components.
    RunStarts();
    RunPass(Component::Pass::Update, &Component::Update);
    // None is the phase for waits on frames, time and conditions; the other phases match one kind
    // of wait exactly.
    ResumeRoutines(RoutineWait::None);
    RunDelayedCalls();
    ForEachModule([&](EngineModule& m) { m.Tweens(); });
    RunPass(Component::Pass::LateUpdate, &Component::LateUpdate);
    ForEachModule([&](EngineModule& m) { m.CameraRig(); });
    ForEachModule([&](EngineModule& m) { m.Render(); });

    ResumeRoutines(RoutineWait::EndOfFrame);
    ForEachModule([&](EngineModule& m) { m.EndOfFrame(); });
    FlushDestroys();
    _scenes->EndOfFrame();
    // Takes the destroys requested during the scene manager's EndOfFrame, so they do not linger
    // until the next frame.
    FlushDestroys();
    Compact();
    SettingsStore::Instance().EndFrame();

    _insideFrame = false;
    CurrentEngine() = before ? before : this;
}

// The size is read afresh each round, so a module made during a hook gets that same hook too.
void Engine::ForEachModule(const std::function<void(EngineModule&)>& hook) {
    // By index: a hook may create a module on first use, which grows the list.
    for (size_t i = 0; i < _modules.size(); ++i) hook(*_modules[i]);
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::RunSeconds(float seconds, float dt) {
    // The small subtraction keeps rounding from adding a frame: a quotient of 60.00001 gives 60
    // frames, not 61. A real remainder still rounds up, so 0.5 s at a dt of 0.2 runs 3 frames.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    RunFrames(frames, dt);
}

void Engine::RunStarts() {
    // Starts queued by other Starts run in the same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        // Null entries are components destroyed while waiting. One disabled and enabled again
        // before its Start is queued twice, and the started flag makes the second entry do
        // nothing.
        if (!c || c->_state.started || !c->_state.running || c->_state.destroyRequested) continue;
        // Set before the call, so a Start that disables and enables its own component does not
        // queue it again.
        c->_state.started = true;
        c->Start();
    }
    // Components still disabled keep their place until they are enabled.
    _startQueue.erase(std::remove_if(_startQueue.begin(), _startQueue.end(),
                                     [](Component* c) { return !c || c->_state.started; }),
                      _startQueue.end());
}

void Engine::RunPass(Component::Pass pass, void (Component::*hook)()) {
    // A reference to the live list: a hook that enables a component may move its storage, so
    // entries are read by index and not through iterators.
    const std::vector<Component*>& list = _passes[static_cast<size_t>(pass)];
    size_t count = list.size();  // components enabled during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A component enabled since the last RunStarts is listed but not started. Skipping it
        // keeps its Update from running ahead of its Start.
        if (!c || !c->_state.running || !c->_state.started) continue;
        (c->*hook)();
    }
}

void Engine::DropFromPass(Component* c, Component::Pass pass) {
    const size_t p = static_cast<size_t>(pass);
    // EnableComponent reads this flag, so the component stays out of this pass when it is enabled
    // again.
    c->_state.lacks[p] = true;
    const size_t at = c->_state.passIndex[p];
    // passIndex may be out of date for a component that has left the list. Without the comparison,
    // this could clear the entry of another component.
    if (at < _passes[p].size() && _passes[p][at] == c) {
        _passes[p][at] = nullptr;
        _passesDirty = true;
    }
}

// Disabled and destroyed things leave holes that are closed once a frame,
// keeping the order, so a removal costs nothing more than its own work.
void Engine::Compact() {
    // Read first, because CompactObjects clears _objectsDirty.
    const bool changed = _objectsDirty || _passesDirty;
    CompactObjects();
    if (_passesDirty) {
        for (size_t p = 0; p < Component::kPasses; ++p) {
            auto& list = _passes[p];
            list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
            // The stored places must follow the shift: in [A, null, B], B moves from 2 to 1, and a
            // stale 2 would make a later DisableComponent miss it.
            for (size_t i = 0; i < list.size(); ++i) list[i]->_state.passIndex[p] = i;
        }
        _passesDirty = false;
    }
    if (changed && Invariants::Enabled()) ValidateLists();
}

// After a compaction every object and every component of a pass is listed
// once, at the place it keeps of itself, and nothing dead, disabled or
// without the pass's hook is left.
void Engine::ValidateLists() const {
    Invariants::Check(_objects.size() == _objectList.size(), "Engine", "the object lists differ in length");
    for (size_t i = 0; i < _objectList.size(); ++i) {
        const SceneObject* o = _objectList[i];
        Invariants::Check(o != nullptr, "Engine", "a hole is left in the object list after compaction");
        Invariants::Check(_objects[i].get() == o, "Engine", "the object lists are out of step");
        Invariants::Check(o->_engineIndex == i, "Engine", "an object's index does not name its place");
    }
    for (size_t p = 0; p < Component::kPasses; ++p) {
        for (size_t i = 0; i < _passes[p].size(); ++i) {
            const Component* c = _passes[p][i];
            Invariants::Check(c != nullptr, "Engine", "a hole is left in a pass list after compaction");
            Invariants::Check(c->_state.running, "Engine", "a disabled component is in a pass list");
            Invariants::Check(!c->_state.lacks[p], "Engine", "a component without the pass's hook is in its list");
            Invariants::Check(c->_state.passIndex[p] == i, "Engine", "a component's pass index does not name its place");
        }
    }
}

void Engine::CompactObjects() {
    if (!_objectsDirty) return;
    // Everything before the first hole stays where it is.
    size_t kept = std::min(_firstHole, _objectList.size());
    // With [A, null, B, null, C] and a first hole at 1, B moves to 1, C to 2, and the size becomes
    // 3. Because kept starts on a hole, it stays below i at each move, so no pointer is moved onto
    // itself.
    for (size_t i = kept; i < _objectList.size(); ++i) {
        if (!_objectList[i]) continue;
        _objectList[kept] = _objectList[i];
        _objects[kept] = std::move(_objects[i]);
        _objectList[kept]->_engineIndex = kept;
        ++kept;
    }
    _objectList.resize(kept);
    _objects.resize(kept);
    _objectsDirty = false;
    _firstHole = SIZE_MAX;
}

void Engine::EnableComponent(Component* c) {
    if (c->_state.running) return;
    // Set, like the list entries, before OnEnable: a nested enable then returns at once, and a
    // disable from inside OnEnable finds the entries it must clear.
    c->_state.running = true;
    for (size_t p = 0; p < Component::kPasses; ++p) {
        if (c->_state.lacks[p]) continue;
        // The size before the push is the place the component is about to take.
        c->_state.passIndex[p] = _passes[p].size();
        _passes[p].push_back(c);
    }
    c->OnEnable();
    if (!c->_state.started) _startQueue.push_back(c);
}

void Engine::DisableComponent(Component* c) {
    if (!c->_state.running) return;
    c->_state.running = false;
    for (size_t p = 0; p < Component::kPasses; ++p) {
        const size_t at = c->_state.passIndex[p];
        if (at < _passes[p].size() && _passes[p][at] == c) {
            // Cleared, not erased, because RunPass may be walking this very list. A waiting entry
            // in _startQueue is left alone, so the component keeps its turn.
            _passes[p][at] = nullptr;
            _passesDirty = true;
        }
    }
    c->OnDisable();
}

// ---- objects ---------------------------------------------------------------

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name)));
    SceneObject* raw = object.get();
    // Both lists grow together, so one index serves for both. New objects go to the end even when
    // there are holes, which keeps creation order.
    raw->_engineIndex = _objects.size();
    raw->_creationSerial = _nextObjectSerial++;
    _objects.push_back(std::move(object));
    _objectList.push_back(raw);
    if (parent) {
        raw->ChangeParent(parent);
    } else {
        Scene* scene = _scenes->activeScene();
        if (!scene) scene = _scenes->CreateEmptyScene("Untitled");
        raw->MoveToScene(scene);
    }
    return raw;
}

void Engine::Destroy(Object* target, float delay) {
    if (!target) return;
    // Told apart once, here: the flush then casts nothing. The likely kinds first.
    auto* so = dynamic_cast<SceneObject*>(target);
    auto* c = so ? nullptr : dynamic_cast<Component*>(target);
    if (!so && !c && dynamic_cast<Transform*>(target)) {
        Log::Error("Destroying a transform is not allowed; destroy its object instead.");
        return;
    }
    if (so) {
        if (so->_destroyRequested) return;
        // Only an immediate request sets the flag, so a delayed one can still be overtaken. After
        // Destroy(o, 5) and then Destroy(o), the second takes effect at the next flush, and the
        // first is dropped once its life token has expired.
        if (delay <= 0) so->_destroyRequested = true;
    } else if (c) {
        if (c->_state.destroyRequested) return;
        if (delay <= 0) c->_state.destroyRequested = true;
    }
    // The time is on the scaled clock, so a delayed destroy waits while timeScale is 0. For a
    // target of neither kind both pointers are null, and its entry is dropped when due without
    // further effect.
    _destroys.push_back({so, c, target->lifeToken(), _clock.time + std::max(delay, 0.f)});
}

void Engine::FlushDestroys() {
    // Destroys requested by OnDestroy run in the same flush.
    while (true) {
        std::vector<PendingDestroy> due;
        auto keep = std::remove_if(_destroys.begin(), _destroys.end(), [&](const PendingDestroy& d) {
            if (d.life.expired()) return true;
            // Due entries are copied out first, because an OnDestroy may call Destroy and grow
            // _destroys while they are being handled.
            if (d.when <= _clock.time + 1e-9) { due.push_back(d); return true; }
            return false;
        });
        _destroys.erase(keep, _destroys.end());
        if (due.empty()) return;
        for (auto& d : due) {
            // Checked again because an earlier entry of this batch may have taken the target with
            // it, as a parent does its children.
            if (d.life.expired()) continue;
            if (d.object) DestroyNow(d.object);
            else if (d.component) DestroyComponentNow(d.component);
        }
    }
}

void Engine::DestroyComponentNow(Component* c) {
    c->_state.destroyRequested = true;
    // OnDisable runs before OnDestroy, and routines and delayed calls are stopped in between, so
    // OnDestroy finds them already ended. A component that was never awoken gets no OnDestroy.
    DisableComponent(c);
    StopRoutines(c);
    CancelDelayedCalls(c, nullptr);
    if (c->_state.awoken) c->OnDestroy();
    // Only a component not yet started can wait in the start queue.
    if (!c->_state.started)
        std::replace(_startQueue.begin(), _startQueue.end(), c, static_cast<Component*>(nullptr));
    SceneObject* owner = c->_owner;
    auto& list = owner->_components;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Out of the index before its destructors run: a search must never
        // read a component half destroyed.
        ComponentIndex::Remove(c);
        // Keeps the component alive until the list has closed up, so its destructor does not run
        // in the middle of the erase.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

void Engine::DestroyNow(SceneObject* object) {
    object->_destroyRequested = true;
    // Children first, so a parent's OnDestroy still sees a whole subtree gone.
    while (object->transform().childCount() > 0) DestroyNow(object->transform().GetChild(object->transform().childCount() - 1)->sceneObject());
    // A loop of its own, so that all components of the object are disabled before the first
    // OnDestroy runs.
    for (auto& c : object->_components) {
        c->_state.destroyRequested = true;
        DisableComponent(c.get());
    }
    for (auto& c : object->_components) {
        StopRoutines(c.get());
        CancelDelayedCalls(c.get(), nullptr);
        if (c->_state.awoken) c->OnDestroy();
        if (!c->_state.started)
            std::replace(_startQueue.begin(), _startQueue.end(), c.get(), static_cast<Component*>(nullptr));
    }
    ReleaseObject(object);
}

void Engine::ReleaseObject(SceneObject* object) {
    object->Detach();
    // Out of the index before their destructors run, as the object leaves the list.
    for (auto& c : object->_components) ComponentIndex::Remove(c.get());
    const size_t at = object->_engineIndex;
    // The slot is compared because a wrong index would release another object. CompactObjects
    // keeps the index right when objects move.
    if (at < _objects.size() && _objects[at].get() == object) {
        _objectList[at] = nullptr;
        _objectsDirty = true;
        _firstHole = std::min(_firstHole, at);
        // The object dies at the end of this block, after its slot is marked as a hole, so code
        // run by its destructors does not find it in the list.
        std::unique_ptr<SceneObject> doomed = std::move(_objects[at]);
    }
}

// ---- routines --------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine threw an exception; it is stopped.");
    // Lets the frame be cleaned up like that of a finished routine. A child that throws before its
    // first wait therefore counts as complete, and its parent goes on.
    done = true;
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitSeconds w) {
    wait = RoutineWait::Seconds;
    // At frame 10 and time 2.0, a wait of 0.5 ends in the first frame from 11 on whose time
    // reaches 2.5. The frame condition makes even a wait of 0 last until the next frame.
    wakeTime = Engine::Current().clock().time + w.seconds;
    wakeFrame = Engine::Current().clock().frameCount + 1;
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    wait = RoutineWait::Realtime;
    // Uses the unscaled clock, so the wait goes on while timeScale is 0. Step caps that clock too,
    // so a long stall does not count in full.
    wakeTime = Engine::Current().clock().unscaledTime + w.seconds;
    wakeFrame = Engine::Current().clock().frameCount + 1;
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
    wait = RoutineWait::NextFrame;
    wakeFrame = Engine::Current().clock().frameCount + 1;
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(EndOfFrame) {
    // No wakeFrame is set: a routine that starts this wait during Update resumes at the end of the
    // same frame.
    wait = RoutineWait::EndOfFrame;
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(NextPhysicsStep) {
    // Resumes once per fixed step, so a routine looping on this wait may run several times in one
    // frame, or not at all.
    wait = RoutineWait::PhysicsStep;
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil w) {
    wait = RoutineWait::Until;
    until = std::move(w.condition);
    // The condition is first tested in the next frame, even if it already holds.
    wakeFrame = Engine::Current().clock().frameCount + 1;
    return {};
}
Routine::promise_type::ChildAwait Routine::promise_type::await_transform(Routine&& child) {
    return {Handle::from_promise(*this), child.Release()};
}
Routine::promise_type::ChildAwait Routine::promise_type::await_transform(Routine& child) {
    return {Handle::from_promise(*this), child.Release()};
}

bool Routine::promise_type::ChildAwait::await_ready() noexcept {
    if (!childHandle) return true;
    // The awaited routine runs at once up to its first wait.
    childHandle.resume();
    // A child that ended without waiting is freed here, and the parent goes on without suspending.
    if (childHandle.promise().done) {
        childHandle.destroy();
        childHandle = {};
        return true;
    }
    return false;
}

bool Routine::promise_type::ChildAwait::await_suspend(std::coroutine_handle<promise_type>) noexcept {
    self.promise().child = childHandle;
    // Matches no phase in ResumeRoutines, so the engine does not resume the parent itself; Leaf
    // finds the child through the link set above.
    self.promise().wait = RoutineWait::Child;
    childHandle.promise().parent = self;
    return true;
}

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner && !owner->sceneObject()->activeInHierarchy()) {
        Log::Error("A routine cannot start on an inactive object '" + owner->sceneObject()->name() + "'.");
        return {};
    }
    auto task = std::make_unique<Task>();
    task->id = _nextRoutineId++;
    task->owner = owner;
    task->root = routine.Release();
    Task* raw = task.get();
    _tasks.push_back(std::move(task));
    RoutineHandle handle{raw->id};

    // A routine may start another, so the outer one is remembered and restored.
    Task* outer = _runningTask;
    _runningTask = raw;
    raw->running = true;
    // Runs up to the first wait before StartRoutine returns. raw stays valid even if the routine
    // starts others, because _tasks holds pointers and growing it does not move the Task.
    raw->root.resume();
    raw->running = false;
    _runningTask = outer;
    if (raw->root.promise().done || raw->stopRequested) {
        raw->root.destroy();
        raw->root = {};
        // Also set for a routine that has simply finished, so IsRoutineRunning is false for the
        // returned handle; a later sweep removes the task.
        raw->stopRequested = true;
    }
    return handle;
}

// Stopped routines are marked and swept after the routine pass, so stopping
// one from inside another never shifts the list under the pass.
static void StopTask(Routine::Handle& root, bool running, bool& stopRequested) {
    stopRequested = true;
    // A coroutine may be destroyed only while suspended. One that stops itself is just marked, and
    // StartRoutine or ResumeRoutines destroys it when its resume returns.
    if (!running && root) {
        root.destroy();
        root = {};
    }
}

void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& t : _tasks)
        if (t->id == handle.id && !t->stopRequested) StopTask(t->root, t->running, t->stopRequested);
}

void Engine::StopRoutines(Component* owner) {
    for (auto& t : _tasks)
        if (t->owner == owner && !t->stopRequested) StopTask(t->root, t->running, t->stopRequested);
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const {
    return std::any_of(_tasks.begin(), _tasks.end(),
                       [&](auto& t) { return t->id == handle.id && !t->stopRequested; });
}

size_t Engine::runningRoutineCount() const {
    return std::count_if(_tasks.begin(), _tasks.end(), [](auto& t) { return !t->stopRequested; });
}

void Engine::SweepTasks() {
    for (size_t i = 0; i < _tasks.size();) {
        Task* t = _tasks[i].get();
        if (!t->running && (t->stopRequested || !t->root || t->root.promise().done)) {
            if (t->root) t->root.destroy();
            _tasks.erase(_tasks.begin() + i);
        } else {
            ++i;
        }
    }
}

void Engine::ResumeRoutines(RoutineWait phase) {
    size_t count = _tasks.size();  // routines started now first resume in a later pass
    for (size_t i = 0; i < count && i < _tasks.size(); ++i) {
        Task* t = _tasks[i].get();
        // A running task can turn up here when a routine steps the engine itself; resuming it
        // again would be undefined behaviour.
        if (t->stopRequested || t->running || !t->root) continue;
        Routine::Handle leaf = t->Leaf();
        auto& p = leaf.promise();
        bool due = false;
        if (phase == RoutineWait::None) {
            switch (p.wait) {
                case RoutineWait::None:
                case RoutineWait::NextFrame: due = _clock.frameCount >= p.wakeFrame; break;
                case RoutineWait::Seconds: due = _clock.frameCount >= p.wakeFrame && _clock.time + 1e-6 >= p.wakeTime; break;
                case RoutineWait::Realtime:
                    due = _clock.frameCount >= p.wakeFrame && _clock.unscaledTime + 1e-6 >= p.wakeTime;
                    break;
                case RoutineWait::Until: due = _clock.frameCount >= p.wakeFrame && p.until && p.until(); break;
                default: break;
            }
        } else {
            due = p.wait == phase;
        }
        if (!due) continue;
        // Reset before the resume, because the next co_await sets a new wait inside it and a later
        // reset would wipe that out.
        p.wait = RoutineWait::None;
        Task* outer = _runningTask;
        _runningTask = t;
        t->running = true;
        leaf.resume();
        t->running = false;
        _runningTask = outer;
        if (t->stopRequested && t->root) {
            t->root.destroy();
            t->root = {};
        }
    }
    // Sweeping erases entries, so it is put off while a routine is on the stack: an outer pass may
    // still be walking _tasks by index.
    if (!_runningTask) SweepTasks();
}

// ---- delayed calls ---------------------------------------------------------

void Engine::AddDelayedCall(Component* owner, std::string key, std::function<void()> call, float delay, float rate) {
    // Held by pointer, so a call that adds others does not move the one being run. A call added
    // with no delay during Update still runs in the same frame.
    _delayed.push_back(std::make_unique<DelayedCall>(
        DelayedCall{owner, std::move(key), std::move(call), _clock.time + std::max(delay, 0.f), rate}));
}

void Engine::CancelDelayedCalls(Component* owner, const std::string* key) {
    // Only marked, because a delayed call may cancel itself or others while RunDelayedCalls walks
    // the list. A null key matches all calls of the owner.
    for (auto& d : _delayed)
        if (d->owner == owner && (!key || d->key == *key)) d->cancelled = true;
}

bool Engine::HasDelayedCall(const Component* owner, const std::string& key) const {
    return std::any_of(_delayed.begin(), _delayed.end(),
                       [&](auto& d) { return !d->cancelled && d->owner == owner && d->key == key; });
}

void Engine::RunDelayedCalls() {
    // Calls added by a delayed call wait for the next frame.
    size_t count = _delayed.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedCall* d = _delayed[i].get();
        if (d->cancelled || d->when > _clock.time + 1e-6) continue;
        // Settled before the call, so a single call can add itself again under the same key. A
        // repeating one counts from its planned time: due at 1.00 with rate 0.5 but run at 1.02,
        // it is next due at 1.50. It runs at most once a frame, and the lower limit on the step
        // keeps a rate of 0 moving forward.
        if (d->rate < 0) d->cancelled = true;
        else d->when += std::max(d->rate, 1e-4f);
        d->call();
    }
    _delayed.erase(std::remove_if(_delayed.begin(), _delayed.end(), [](auto& d) { return d->cancelled; }),
                   _delayed.end());
}

// ---- time ------------------------------------------------------------------

float Time::deltaTime() {
    auto& c = Engine::Current().clock();
    // In a fixed step this is the full step even in slow motion: with a step of 0.02 and timeScale
    // 0.5 it stays 0.02, because the steps come less often instead. It is 0 when timeScale is 0.
    return c.inFixedStep ? c.fixedDeltaTime * (c.timeScale > 0 ? 1.f : 0.f) : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
// The clock sums in double and is narrowed only on reading, so the float's rounding does not build
// up.
float Time::time() { return static_cast<float>(Engine::Current().clock().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().clock().unscaledTime); }
float Time::fixedDeltaTime() { return Engine::Current().clock().fixedDeltaTime; }
uint64_t Time::frameCount() { return Engine::Current().clock().frameCount; }
float Time::timeScale() { return Engine::Current().clock().timeScale; }
// Negative scales become 0, so game time cannot run backwards. The current frame's deltaTime is
// already worked out, so the change shows from the next Step.
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = std::max(scale, 0.f); }
