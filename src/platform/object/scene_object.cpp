/*
 * Keeps an object's place in the tree, its scene and its active state in step as any of them
 * changes. SetActive and ChangeParent both end in RefreshActive, which settles the flags of the
 * subtree and then has Activate or Deactivate pass the components to the engine. Attach gives a
 * component added later the same Awake and enable steps. The functions at the end let reference
 * casting and dumps get from a bare Object to its scene object, transform or components.
 */
#include "platform/object/scene_object.h"

#include <algorithm>
#include <iterator>

#include "platform/loop/engine.h"
#include "platform/scene/scene.h"

SceneObject::SceneObject(Engine* engine, std::string name)
    : _engine(engine), _name(std::move(name)), _transform(std::make_unique<Transform>(this)) {}

// Popping from the back destroys components in the reverse of the order they were added.
SceneObject::~SceneObject() {
    // Components go before the transform they may still read.
    while (!_components.empty()) _components.pop_back();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

// An object without a scene gives 0; one that has a parent is not in the list, so it gives the
// number of roots.
int SceneObject::RootIndex() const {
    if (!_scene) return 0;
    auto& roots = _scene->roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

// Only parentless objects stand in a scene's root list, so the children reached by the recursion
// just change their scene pointer.
void SceneObject::MoveToScene(Scene* scene) {
    if (_scene && !_transform->parent()) {
        auto& roots = _scene->roots();
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    _scene = scene;
    if (_scene && !_transform->parent()) _scene->roots().push_back(this);
    for (Transform* child : _transform->children()) child->sceneObject()->MoveToScene(scene);
}

void SceneObject::Detach() {
    if (Transform* old = _transform->_parent) {
        old->DetachChild(_transform.get());
    } else if (_scene) {
        // From the back: the newest roots are the likeliest to go.
        auto& roots = _scene->roots();
        auto it = std::find(roots.rbegin(), roots.rend(), this);
        // A reverse iterator's base is one element past the one it names: with roots A, B, C and B
        // found, it.base() is at C and next(it).base() at B.
        if (it != roots.rend()) roots.erase(std::next(it).base());
    }
    _transform->_parent = nullptr;
    _scene = nullptr;
    // The children keep this object as their parent, so this clears the scene of the whole subtree
    // without searching any root list.
    for (Transform* child : _transform->children()) child->sceneObject()->MoveToScene(nullptr);
}

// A null parent makes the object the last root of the scene it is already in. Links and scene are
// settled before RefreshActive, so the callbacks it runs see the object in its new place.
void SceneObject::ChangeParent(Transform* parent) {
    Transform* old = _transform->_parent;
    if (old) old->DetachChild(_transform.get());
    else if (_scene) {
        auto& roots = _scene->roots();
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    _transform->_parent = parent;
    _transform->Touch();
    if (parent) {
        parent->_children.push_back(_transform.get());
        Scene* s = parent->sceneObject()->_scene;
        if (s != _scene) {
            _scene = s;
            for (Transform* child : _transform->children()) child->sceneObject()->MoveToScene(s);
        }
    } else if (_scene) {
        _scene->roots().push_back(this);
    }
    // A root has no parent to switch it off, so it counts as having an active one.
    RefreshActive(parent ? parent->sceneObject()->_activeInHierarchy : true);
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* p = _transform->parent();
    // Under an inactive parent the flag is only stored: the combined state stays false and no
    // callback runs until the parent wakes.
    RefreshActive(p ? p->sceneObject()->_activeInHierarchy : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    // Flags of the whole subtree change first, so an Awake or OnEnable already
    // sees its children active (or inactive); then the callbacks run, parents first.
    std::vector<SceneObject*> changed;
    CollectActiveChanges(parentActive, changed);
    for (SceneObject* o : changed) {
        if (o->_activeInHierarchy) o->Activate();
        else o->Deactivate();
    }
}

void SceneObject::CollectActiveChanges(bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && _activeSelf;
    // Children depend on this object only through the combined flag, so if it stays the same
    // nothing below can change. When a parent wakes, a child switched off by its own flag ends the
    // walk there, and its subtree stays asleep.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    changed.push_back(this);
    for (Transform* child : _transform->children()) child->sceneObject()->CollectActiveChanges(now, changed);
}

namespace {
// Marks the engine as waking components while one of these lives.
class WakingScope {
public:
    // Scopes can nest: an Awake that adds a component to an active object opens a second one
    // through Attach.
    explicit WakingScope(Engine* engine) : _engine(engine) { _engine->BeginWaking(); }
    ~WakingScope() { _engine->EndWaking(); }
    WakingScope(const WakingScope&) = delete;
    WakingScope& operator=(const WakingScope&) = delete;

private:
    Engine* _engine;
};
}  // namespace

void SceneObject::Activate() {
    WakingScope waking(_engine);
    // Each component Awake, then OnEnable, unless a callback switched the object off again.
    for (size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
        // Indexed, with the size read again each round, because an Awake may add components and
        // reallocate the list, which would break an iterator.
        Component* c = _components[i].get();
        if (c->_state.destroyRequested) continue;
        if (!c->_state.awoken) {
            // Set before the call, so if Awake switches the object off and on again, the nested
            // Activate does not run it a second time.
            c->_state.awoken = true;
            c->Awake();
        }
        // Awake may have just switched the object off or disabled the component, so both are read
        // afresh.
        if (_activeInHierarchy && c->_enabled) _engine->EnableComponent(c);
    }
}

void SceneObject::Deactivate() {
    for (auto& c : _components) {
        _engine->DisableComponent(c.get());
        // Deactivating an object stops the routines of its components.
        _engine->StopRoutines(c.get());
    }
}

// The object takes ownership and the caller gets a plain pointer. Owner and list entry are in
// place before Awake, so Awake can already find its siblings and itself. On an inactive object
// Awake waits for the first Activate.
Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_owner = this;
    _components.push_back(std::move(component));
    _engine->components().Add(c);
    if (_activeInHierarchy) {
        WakingScope waking(_engine);
        c->_state.awoken = true;
        c->Awake();
        if (_activeInHierarchy && c->_enabled && !c->_state.destroyRequested) _engine->EnableComponent(c);
    }
    return c;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> (*factory)(), const char* cppName) {
    auto c = factory();
    // Stored before Attach, since Awake may run inside it.
    c->_factory = factory;
    c->_cppName = cppName;
    return Attach(std::move(c));
}

// A transform of an object named Lamp reads "Lamp (Transform)". A destroyed target reads "null",
// because Ref::get has already turned it into a null pointer; assets fall through to their
// instance id.
std::string DescribeRefTarget(const Object* target) {
    if (!target) return "null";
    if (auto* so = dynamic_cast<const SceneObject*>(target)) return so->name();
    if (auto* t = dynamic_cast<const Transform*>(target)) return t->sceneObject()->name() + " (Transform)";
    if (auto* c = dynamic_cast<const Component*>(target)) return c->sceneObject()->name() + " (" + c->TypeName() + ")";
    return "object " + std::to_string(target->instanceId());
}

namespace reflection {

Object* OwnerOf(Object* target) {
    if (auto* so = dynamic_cast<SceneObject*>(target)) return so;
    if (auto* t = dynamic_cast<Transform*>(target)) return t->sceneObject();
    if (auto* c = dynamic_cast<Component*>(target)) return c->sceneObject();
    // Assets belong to no scene object; the null makes CastRefTarget give up after its direct
    // cast.
    return nullptr;
}

Object* TransformOf(Object* owner) {
    auto* so = dynamic_cast<SceneObject*>(owner);
    return so ? &so->transform() : nullptr;
}

// Gives the first match in the order added and passes over components waiting to be destroyed, as
// GetComponent does.
Object* FindComponentOn(Object* owner, bool (*matches)(Object*)) {
    auto* so = dynamic_cast<SceneObject*>(owner);
    if (!so) return nullptr;
    for (auto& c : so->components())
        if (!c->state().destroyRequested && matches(c.get())) return c.get();
    return nullptr;
}

}  // namespace reflection
