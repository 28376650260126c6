#pragma once
#include <memory>

#include "game/economy/inventory.h"
#include "game/shared/inventory_data.h"
#include "game/shared/inventory_database.h"
#include "game/util/singleton.h"
#include "platform/loop/event.h"
#include "platform/object/object.h"

// Holds the colours and stencils the player owns and keeps them in the
// settings store under "InventoryJson". The first start gives the default
// items; later starts read only the stored text.
class InventoryManager : public Singleton<InventoryManager> {
public:
    static constexpr const char* kInventoryKey = "InventoryJson";
    // Where a stored text that cannot be read is kept, so it is not lost.
    static constexpr const char* kBrokenInventoryKey = "InventoryJson.broken";

    // Raised after an item was added.
    static inline Event<> OnUpdatedInventory;

    Ref<InventoryDatabase> _inventoryDatabase;  // for authoring only
    InventoryDataList _defaultItems;
    FIELDS(_inventoryDatabase, _defaultItems)

    // Adds the record itself (not a copy) unless an item of that name is owned.
    void AddDataToInventory(const std::shared_ptr<InventoryData>& data);
    // Whether the registered manager owns an item of this name.
    bool IsThereInInventory(const InventoryData& data) const;
    const InventoryDataList& Datas() const { return _inventory.datas; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsRegistered() const;
    // Adds the record unless owned or empty; true when it was added.
    bool Add(const std::shared_ptr<InventoryData>& data);
    // The default items, written to the store once for all of them.
    void GiveDefaultItems();
    void Load();
    void Save();

    Inventory _inventory;
};
