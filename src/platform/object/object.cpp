#include "platform/object/object.h"

#include <cstddef>
#include <new>

namespace {
uint64_t NextInstanceId() {
    static uint64_t next = 1;
    return next++;
}

// Every object, component and transform has a life token, made with it and
// let go when it and the last Ref to it are gone: a strip ripped off lets go
// of hundreds in one frame. Their blocks, all of one size, go onto a free
// list to be reused rather than back to the heap. The list only grows to
// the most tokens alive at once; it belongs to the thread, and a block let
// go on another thread simply joins that thread's list.
struct FreeBlock {
    FreeBlock* next;
};

template <size_t Size>
FreeBlock*& FreeList() {
    thread_local FreeBlock* head = nullptr;
    return head;
}

template <class T>
struct TokenAllocator {
    using value_type = T;
    static constexpr size_t kSize = sizeof(T) < sizeof(FreeBlock) ? sizeof(FreeBlock) : sizeof(T);

    TokenAllocator() = default;
    template <class U>
    TokenAllocator(const TokenAllocator<U>&) {}

    T* allocate(size_t n) {
        if (n == 1 && alignof(T) <= alignof(std::max_align_t)) {
            FreeBlock*& head = FreeList<kSize>();
            if (FreeBlock* block = head) {
                head = block->next;
                return reinterpret_cast<T*>(block);
            }
            return static_cast<T*>(::operator new(kSize));
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (n == 1 && alignof(T) <= alignof(std::max_align_t)) {
            FreeBlock*& head = FreeList<kSize>();
            auto* block = reinterpret_cast<FreeBlock*>(p);
            block->next = head;
            head = block;
            return;
        }
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const TokenAllocator<U>&) const { return true; }
};
}  // namespace

Object::Object() : _life(std::allocate_shared<int>(TokenAllocator<int>{}, 0)), _id(NextInstanceId()) {}

Object::~Object() = default;
