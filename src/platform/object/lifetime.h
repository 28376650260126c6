#pragma once
#include "platform/math/math.h"
#include "platform/object/scene_object.h"

// Deep-copies a template tree under parent (or into the active scene).
// References that point inside the tree are remapped to the copies;
// references outside stay. Awake and OnEnable of the copies run at once.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject* original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);

template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr) {
    SceneObject* copy = Instantiate(component->sceneObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Deferred to the end of the frame (or the delay).
void Destroy(Object* target, float delay = 0.f);

// Keeps a root object (and its tree) alive across scene loads.
void DontDestroyOnLoad(SceneObject* object);
