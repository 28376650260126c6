#pragma once
#include <cstdint>
#include <vector>

// Says whether an object still lives, without owning anything: the object
// holds a slot in a table of generations and bumps its slot's generation
// when it dies, so a token taken before reads expired after, even once the
// slot serves a newer object. Taking, copying and checking a token
// allocates nothing and touches no reference count, which is what lets a
// rip destroy hundreds of objects without a heap call per object for its
// life alone. Objects live on the game's thread only.
class LifeToken {
public:
    LifeToken() = default;

    bool expired() const { return _slot == kNoSlot || s_table->slots[_slot].generation != _generation; }
    void reset() { _slot = kNoSlot; }

private:
    friend class LifeSlot;
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    LifeToken(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}

    struct Slot {
        uint32_t generation = 0;
        uint32_t nextFree = kNoSlot;  // while free: the next free slot
    };
    struct Table {
        std::vector<Slot> slots;
        uint32_t firstFree = kNoSlot;  // the slot freed last, reused first
    };
    // Never freed: objects destroyed during exit still end their lives here.
    static inline Table* s_table = nullptr;

    uint32_t _slot = kNoSlot;
    uint32_t _generation = 0;
};

// An object's place in the generation table, taken at birth and given back
// (its generation bumped) at death.
class LifeSlot {
public:
    LifeSlot();
    ~LifeSlot();
    LifeSlot(const LifeSlot&) = delete;
    LifeSlot& operator=(const LifeSlot&) = delete;

    LifeToken token() const { return {_slot, LifeToken::s_table->slots[_slot].generation}; }

private:
    uint32_t _slot;
};
