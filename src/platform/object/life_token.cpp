#include "platform/object/life_token.h"

LifeSlot::LifeSlot() {
    if (!LifeToken::s_table) LifeToken::s_table = new LifeToken::Table();
    LifeToken::Table& table = *LifeToken::s_table;
    if (table.firstFree == LifeToken::kNoSlot) {
        _slot = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    } else {
        _slot = table.firstFree;
        table.firstFree = table.slots[_slot].nextFree;
    }
}

LifeSlot::~LifeSlot() {
    LifeToken::Table& table = *LifeToken::s_table;
    LifeToken::Slot& slot = table.slots[_slot];
    // A slot whose generation would wrap round is never reused, so no old
    // token can ever read a newer object as its own.
    if (++slot.generation == UINT32_MAX) return;
    slot.nextFree = table.firstFree;
    table.firstFree = _slot;
}
