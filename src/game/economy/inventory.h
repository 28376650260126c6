#pragma once
#include "game/shared/inventory_data.h"
#include "platform/store/json_records.h"

// The owned items, in the order they were added. Stored as
// {"datas": [record, ...]}, each record with its kind.
class Inventory {
public:
    InventoryDataList datas;

    template <class V>
    void Visit(V& v) {
        v.Field("datas", datas, InventoryRecordKinds());
    }
};
