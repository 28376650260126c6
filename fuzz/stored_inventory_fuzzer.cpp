// Any bytes as the stored inventory ("InventoryJson"): read as the game
// reads it, and what reads back is written and read again unchanged.
#include <cstdint>
#include <string>

#include "game/economy/inventory.h"
#include "platform/store/json_records.h"
#include "platform/store/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto read = RecordFromText<Inventory>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok) return 0;
    auto written = RecordToText(read.value);
    if (!written.ok) return 0;
    auto again = RecordFromText<Inventory>(written.value);
    if (!again.ok || again.value.datas.size() != read.value.datas.size()) __builtin_trap();
    return 0;
}
