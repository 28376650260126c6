/*
 * Looks a record up by exact name; null entries are skipped and the first match wins.
 */
#include "game/shared/inventory_database.h"

std::shared_ptr<InventoryData> InventoryDatabase::Find(const std::string& itemName) const {
    for (const auto& record : _datas)
        if (record && record->name == itemName) return record;
    return nullptr;
}
