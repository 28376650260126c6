/*
 * Cuts pool blocks from 64 KB slabs, one current slab per size class, when Allocate finds no freed
 * block to reuse.
 */
#include "platform/object/object_pool.h"

namespace ObjectPool::detail {

namespace {
constexpr std::size_t kSlabBytes = 64 * 1024;
// Carved from the current slab of each size, front to back.
struct Slabs {
    char* next[kClasses] = {};
    char* end[kClasses] = {};
};
Slabs* s_slabs = nullptr;
}  // namespace

void* Carve(std::size_t c) {
    if (!s_slabs) {
        s_slabs = new Slabs();
        // Made on the first carve, because Release pushes onto these lists without checking them.
        s_free = new FreeBlock*[kClasses]();
    }
    // 40 bytes fall in class 2, giving 48-byte blocks, 1365 to a slab.
    const std::size_t size = (c + 1) * kGrain;
    char*& next = s_slabs->next[c];
    if (!next || next + size > s_slabs->end[c]) {
        const std::size_t blocks = kSlabBytes / size > 8 ? kSlabBytes / size : 8;
        next = static_cast<char*>(::operator new(blocks * size));
        s_slabs->end[c] = next + blocks * size;
    }
    void* block = next;
    next += size;
    return block;
}

}  // namespace ObjectPool::detail
