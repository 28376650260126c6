#include "platform/object/object_pool.h"

#include <new>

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

namespace ObjectPool {

#if TP_OBJECT_POOL

namespace {

constexpr std::size_t kGrain = 16;  // every block keeps the heap's own alignment
constexpr std::size_t kLargest = 2048;  // bigger objects are rare: the plain heap serves them
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    FreeBlock* free[kClasses] = {};
    // Carved from the current slab of each size, front to back.
    char* next[kClasses] = {};
    char* end[kClasses] = {};
};

// Never freed: objects destroyed during exit still give their blocks back.
Pools* g_pools = nullptr;
Pools& Current() {
    if (!g_pools) g_pools = new Pools();
    return *g_pools;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

void* Carve(Pools& pools, std::size_t c) {
    const std::size_t size = (c + 1) * kGrain;
    if (!pools.next[c] || pools.next[c] + size > pools.end[c]) {
        const std::size_t blocks = kSlabBytes / size > 8 ? kSlabBytes / size : 8;
        pools.next[c] = static_cast<char*>(::operator new(blocks * size));
        pools.end[c] = pools.next[c] + blocks * size;
    }
    void* block = pools.next[c];
    pools.next[c] += size;
    return block;
}

}  // namespace

void* Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    Pools& pools = Current();
    const std::size_t c = ClassOf(bytes);
    if (FreeBlock* block = pools.free[c]) {
        pools.free[c] = block->next;
        return block;
    }
    return Carve(pools, c);
}

void Release(void* block, std::size_t bytes) {
    if (!block) return;
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    Pools& pools = Current();
    const std::size_t c = ClassOf(bytes);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pools.free[c];
    pools.free[c] = freed;
}

#else

void* Allocate(std::size_t bytes) { return ::operator new(bytes); }
void Release(void* block, std::size_t) { ::operator delete(block); }

#endif

}  // namespace ObjectPool
