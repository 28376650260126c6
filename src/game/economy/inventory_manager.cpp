#include "game/economy/inventory_manager.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/store/json_records.h"
#include "platform/store/json_text.h"
#include "platform/store/settings_store.h"

REGISTER_COMPONENT(InventoryManager);

void InventoryManager::Awake() {
    // A refused second copy still reads the inventory, as the first start
    // steps below are part of every manager's creation.
    Singleton<InventoryManager>::Awake();
    _inventory = Inventory{};
    if (!SettingsStore::Instance().HasKey(kInventoryKey)) GiveDefaultItems();
    Load();
}

void InventoryManager::OnDestroy() {
    bool registered = IsRegistered();
    Singleton<InventoryManager>::OnDestroy();
    if (registered) Save();
}

void InventoryManager::GiveDefaultItems() {
    for (const auto& record : _defaultItems) Add(record);
    Save();
}

void InventoryManager::AddDataToInventory(const std::shared_ptr<InventoryData>& data) {
    // Written at once, so an item is kept even when the game is killed
    // before the manager is destroyed.
    if (Add(data)) Save();
}

bool InventoryManager::Add(const std::shared_ptr<InventoryData>& data) {
    if (!data) {
        Log::Error("InventoryManager: an empty item record cannot be added.");
        return false;
    }
    if (IsThereInInventory(*data)) return false;
    _inventory.datas.push_back(data);
    OnUpdatedInventory.Raise();
    return true;
}

bool InventoryManager::IsThereInInventory(const InventoryData& data) const {
    // The registered manager's list is the inventory; a manager asked while
    // none is registered (being torn down) answers from its own list.
    const InventoryManager* owner = Instance() ? Instance() : this;
    const auto& datas = owner->_inventory.datas;
    return std::any_of(datas.begin(), datas.end(),
                       [&](const std::shared_ptr<InventoryData>& owned) { return owned && owned->name == data.name; });
}

void InventoryManager::Load() {
    auto& store = SettingsStore::Instance();
    std::string text = store.GetString(kInventoryKey);
    auto read = RecordFromText<Inventory>(text);
    if (!read.ok) {
        // Keep the unreadable text for a look later, and give the player the
        // default items rather than an empty tool menu.
        // A second breakage keeps the first one's text: the next free name.
        std::string keptUnder = kBrokenInventoryKey;
        for (int n = 2; store.HasKey(keptUnder); ++n) keptUnder = std::string(kBrokenInventoryKey) + "-" + std::to_string(n);
        Log::Error(std::string("InventoryManager: the stored inventory under \"") + kInventoryKey +
                   "\" cannot be read (" + read.error + "); it is kept under \"" + keptUnder +
                   "\" and the default items are given again.");
        store.SetString(keptUnder, text);
        _inventory = Inventory{};
        GiveDefaultItems();
        return;
    }
    auto& datas = read.value.datas;
    auto empty = std::remove(datas.begin(), datas.end(), nullptr);
    if (empty != datas.end()) {
        Log::Warning("InventoryManager: empty entries in the stored inventory are left out.");
        datas.erase(empty, datas.end());
    }
    _inventory = std::move(read.value);
}

bool InventoryManager::IsRegistered() const { return Instance() == this || Instance() == nullptr; }

void InventoryManager::Save() {
    // Only the registered manager writes: a refused copy holds a list that
    // may be older than the one in use and would overwrite it.
    if (!IsRegistered()) return;
    auto text = RecordToText(_inventory);
    if (!text.ok) {
        Log::Error("InventoryManager: the inventory cannot be written (" + text.error +
                   "); the stored one is left as it was.");
        return;
    }
    SettingsStore::Instance().SetString(kInventoryKey, text.value);
}
