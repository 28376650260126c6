#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/component_registry.h"
#include "platform/object/transform.h"

class Scene;
class Engine;

namespace component_detail {

// Most casts a search makes fail: a component asked whether it is a T
// rarely is. A failed dynamic_cast walks the class tree comparing type
// names, so each T remembers the component types that are not one (a
// class's bases never change, so nothing ever has to be forgotten). Small
// open addressing on the type's address; when the table is full, the rest
// are simply cast each time.
template <class T>
class NotA {
public:
    static bool Known(const std::type_info* type) {
        for (size_t i = Slot(type), n = 0; n < kSlots; i = (i + 1) % kSlots, ++n) {
            if (_types[i] == type) return true;
            if (!_types[i]) return false;
        }
        return false;
    }
    static void Remember(const std::type_info* type) {
        for (size_t i = Slot(type), n = 0; n < kSlots; i = (i + 1) % kSlots, ++n) {
            if (_types[i] == type) return;
            if (!_types[i]) {
                _types[i] = type;
                return;
            }
        }
    }

private:
    static constexpr size_t kSlots = 256;
    static size_t Slot(const std::type_info* type) { return (reinterpret_cast<uintptr_t>(type) >> 4) % kSlots; }
    static inline const std::type_info* _types[kSlots] = {};
};

template <class T>
T* As(Component* c) {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    if (NotA<T>::Known(type)) return nullptr;
    T* t = dynamic_cast<T*>(c);
    if (!t) NotA<T>::Remember(type);
    return t;
}

}  // namespace component_detail

// A named thing in a scene: a transform, a tag, a layer, an active flag and
// components. Created through the engine, destroyed with Destroy (deferred
// to the end of the frame).
// An object's components, in the order they were added; its storage comes
// from the object pool, as the object's own does.
using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

class SceneObject : public Object {
public:
    // A new object in the active scene, or under parent (and in its scene).
    static SceneObject* Create(std::string name = "Object", Transform* parent = nullptr);
    ~SceneObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return *_transform; }
    const Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }
    bool destroyRequested() const { return _destroyRequested; }
    // Rises with each object made: registries sort by it to keep the order
    // a search of the whole scene would give.
    uint64_t creationSerial() const { return _creationSerial; }

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(&registry_detail::Make<T>, typeid(T).name()));
    }
    // Adds a component made by a factory (content loading and cloning).
    Component* AddComponent(std::unique_ptr<Component> (*factory)(), const char* cppName);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = component_detail::As<T>(c.get()); t && !c->state().destroyRequested) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = component_detail::As<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children())
            if (auto* t = child->sceneObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = _transform.get(); t; t = t->parent())
            if (auto* c = t->sceneObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const ComponentList& components() const { return _components; }

    // Engine bookkeeping.
    int RootIndex() const;
    void ChangeParent(Transform* parent);
    void MoveToScene(Scene* scene);

private:
    friend class Engine;
    SceneObject(Engine* engine, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : _transform->children())
            child->sceneObject()->CollectInChildren<T>(out, includeInactive);
    }

    // Leaves its parent, or its scene's roots, and its scene, as an object
    // about to be deleted does: no other object moves, nothing wakes.
    void Detach();
    Component* Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void CollectActiveChanges(bool parentActive, std::vector<SceneObject*>& changed);
    void Activate();
    void Deactivate();

    Engine* _engine;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    size_t _engineIndex = 0;  // its place in the engine's object list
    uint64_t _creationSerial = 0;
    Scene* _scene = nullptr;
    std::unique_ptr<Transform> _transform;
    ComponentList _components;
};

template <class T>
T* Component::GetComponent() const {
    return _owner ? _owner->GetComponent<T>() : nullptr;
}
