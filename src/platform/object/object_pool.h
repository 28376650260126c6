#pragma once
#include <cstddef>
#include <new>

// Storage for engine objects (scene objects, transforms, components,
// assets) and the engine's records that come and go with them (a collider's
// physics entry), recycled by size: a destroyed object's block goes on a free
// list of its size and the next object of that size takes it. A level creates
// and destroys the same few kinds by the hundred (a rip frees every node of
// every strip at once), and a free list costs a pointer swap where the
// general heap sorts and merges each block. Blocks are never given back to
// the system; the pool holds at most what the busiest moment held. Objects
// live on the game's thread only. Address-sanitized builds use the plain
// heap, so a use after destroy is still caught.
namespace ObjectPool {

#if defined(__SANITIZE_ADDRESS__)
#define TP_OBJECT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TP_OBJECT_POOL 0
#endif
#endif
#ifndef TP_OBJECT_POOL
#define TP_OBJECT_POOL 1
#endif

namespace detail {
constexpr std::size_t kGrain = 16;      // every block keeps the heap's own alignment
constexpr std::size_t kLargest = 2048;  // bigger objects are rare: the plain heap serves them
constexpr std::size_t kClasses = kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};
// Never freed: objects destroyed during exit still give their blocks back.
inline FreeBlock** s_free = nullptr;  // per size class

void* Carve(std::size_t sizeClass);
inline std::size_t ClassOf(std::size_t bytes) { return (bytes - 1) / kGrain; }
}  // namespace detail

inline void* Allocate(std::size_t bytes) {
    using namespace detail;
    if (!TP_OBJECT_POOL || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    if (s_free)
        if (FreeBlock* block = s_free[ClassOf(bytes)]) {
            s_free[ClassOf(bytes)] = block->next;
            return block;
        }
    return Carve(ClassOf(bytes));
}

inline void Release(void* block, std::size_t bytes) {
    using namespace detail;
    if (!block) return;
    if (!TP_OBJECT_POOL || bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    // A block was carved first, so the lists exist.
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = s_free[ClassOf(bytes)];
    s_free[ClassOf(bytes)] = freed;
}

}  // namespace ObjectPool

// A standard allocator drawing on the pool, for the small lists that come and
// go with objects (an object's components, a collider's pairs).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { ObjectPool::Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const { return true; }
};
