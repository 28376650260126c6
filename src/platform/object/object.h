#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>

#include "platform/object/life_token.h"
#include "platform/object/object_pool.h"

// Base of everything a weak reference can point at: scene objects,
// components, transforms and assets. The life token expires when the
// object is deleted, which is what makes Ref<T> read empty. Objects are
// made in recycled storage (see ObjectPool).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return _id; }
    LifeToken lifeToken() const { return _life.token(); }

    static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) { ObjectPool::Release(block, bytes); }
    // Over-aligned kinds keep the heap's aligned forms.
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* block, std::size_t bytes, std::align_val_t align) {
        ::operator delete(block, bytes, align);
    }

private:
    LifeSlot _life;
    uint64_t _id;
};

// A weak reference: reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.get()); }

    void Reset(T* target = nullptr) {
        _ptr = target;
        if (target) _life = static_cast<const Object*>(target)->lifeToken();
        else _life.reset();
    }

    T* get() const { return (_ptr && !_life.expired()) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* _ptr = nullptr;
    LifeToken _life;
};
