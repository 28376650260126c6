#pragma once
#include <string>

#include "platform/log/log.h"
#include "platform/object/component.h"
#include "platform/object/lifetime.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// A component reachable process-wide through Instance(). A second copy of
// the same type warns and removes itself; the first stays registered.
// Derived classes that override Awake call Singleton<T>::Awake() first.
template <class T>
class Singleton : public Component {
public:
    // The registered component, or null.
    static T* Instance() { return _instance.get(); }

    void Awake() override {
        if (!_instance) {
            _instance.Reset(static_cast<T*>(this));
            return;
        }
        Log::Warning(sceneObject()->name() + " (" + TypeName() + ") is being tried to create for the second time");
        Destroy(this);
    }

    void OnDestroy() override {
        if (_instance.get() == static_cast<T*>(this)) _instance.Reset();
    }

protected:
    Singleton() = default;

    static inline Ref<T> _instance;
};
