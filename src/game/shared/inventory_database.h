#pragma once
#include <memory>
#include <string>

#include "game/shared/inventory_data.h"
#include "platform/object/asset.h"

// The catalogue: every item that exists. Levels and the default items are
// authored by picking records from it by name; nothing reads it at run time.
class InventoryDatabase : public Asset {
public:
    InventoryDataList _datas;

    const InventoryDataList& Datas() const { return _datas; }
    // The catalogue's record with this name, or null.
    std::shared_ptr<InventoryData> Find(const std::string& itemName) const;
};
