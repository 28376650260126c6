#pragma once
#include <deque>

#include "platform/log/log.h"
#include "platform/loop/routine.h"
#include "platform/object/component.h"
#include "platform/object/lifetime.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// A queue of idle copies of one template, handed out active and taken back
// inactive, first in first out. The pool never refuses: when it runs dry it
// makes another copy. T is a component on the template.
template <class T>
class Pool : public Component {
public:
    int _startPoolSize = 0;
    Ref<T> _objectToPool;
    Ref<T> temp;
    FIELDS(_startPoolSize, _objectToPool)

    void Awake() override {
        _pooledObjects.clear();
        for (int i = 0; i < _startPoolSize; ++i) {
            T* copy = MakeCopy();
            if (!copy) return;
            temp = copy;
            copy->sceneObject()->SetActive(false);
            _pooledObjects.push_back(copy);
        }
    }

    // An active copy; null only when the template is missing.
    virtual T* GetObjectFromPool() {
        DropDestroyed();
        if (_pooledObjects.empty()) {
            // A fresh copy goes out as it was made, active.
            T* copy = MakeCopy();
            if (!copy) return nullptr;
            _pooledObjects.push_back(copy);
        }
        T* next = _pooledObjects.front().get();
        _pooledObjects.pop_front();
        next->sceneObject()->SetActive(true);
        return next;
    }

    // Callers put each copy back once; a copy put back twice is queued twice.
    virtual void PutObjectToPool(T* poolObject) {
        if (!poolObject) return;
        poolObject->sceneObject()->SetActive(false);
        poolObject->sceneObject()->transform().SetParent(&transform());
        _pooledObjects.push_back(poolObject);
    }

    virtual void PutObjectToPool(T* poolObject, float time) { StartRoutine(PutBackLater(poolObject, time)); }

    size_t idleCount() const { return _pooledObjects.size(); }

protected:
    Pool() = default;

    std::deque<Ref<T>> _pooledObjects;

private:
    T* MakeCopy() {
        if (!_objectToPool) {
            Log::Error("The pool on '" + sceneObject()->name() + "' has no object to pool.");
            return nullptr;
        }
        return Instantiate(_objectToPool.get(), &transform());
    }

    // Copies destroyed while idle are forgotten rather than handed out.
    void DropDestroyed() {
        while (!_pooledObjects.empty() && !_pooledObjects.front()) _pooledObjects.pop_front();
    }

    Routine PutBackLater(Ref<T> poolObject, float time) {
        co_await WaitSeconds{time};
        if (poolObject) PutObjectToPool(poolObject.get());
    }
};
