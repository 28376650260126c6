#include "platform/object/life_token.h"

namespace {
// Slots of dead objects, reused newest first.
std::vector<uint32_t>& FreeSlots() {
    static auto* slots = new std::vector<uint32_t>();
    return *slots;
}
}  // namespace

LifeSlot::LifeSlot() {
    if (!LifeToken::s_table) LifeToken::s_table = new std::vector<uint32_t>();
    std::vector<uint32_t>& generations = *LifeToken::s_table;
    std::vector<uint32_t>& free = FreeSlots();
    if (free.empty()) {
        _slot = static_cast<uint32_t>(generations.size());
        generations.push_back(0);
    } else {
        _slot = free.back();
        free.pop_back();
    }
}

LifeSlot::~LifeSlot() {
    uint32_t& generation = (*LifeToken::s_table)[_slot];
    // A slot whose generation would wrap round is never reused, so no old
    // token can ever read a newer object as its own.
    if (++generation != UINT32_MAX) FreeSlots().push_back(_slot);
}
