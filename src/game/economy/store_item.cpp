/*
 * Keeps whether an item is owned or in use as a 1 or 0 in the settings store and reads it back on
 * each call, so no copy is held here. Buy and Select write first and raise their event after, so
 * listeners already read the new state.
 */
#include "game/economy/store_item.h"

#include "platform/object/component_registry.h"
#include "platform/store/settings_store.h"

REGISTER_COMPONENT(BrushStoreItem);
REGISTER_COMPONENT(TapeMachineStoreItem);

// Item 2 of BrushStoreItem gets "BrushStoreItem_Purchased_2"; a changed class name or id no longer
// finds what was saved.
std::string StoreItem::PurchasedKey() const { return ClassName() + "_Purchased_" + std::to_string(_id); }

std::string StoreItem::SelectedKey() const { return ClassName() + "_Selected_" + std::to_string(_id); }

bool StoreItem::Purchased() const { return SettingsStore::Instance().GetInt(PurchasedKey()) != 0; }

void StoreItem::SetPurchased(bool value) { SettingsStore::Instance().SetInt(PurchasedKey(), value ? 1 : 0); }

bool StoreItem::Selected() const { return SettingsStore::Instance().GetInt(SelectedKey()) != 0; }

void StoreItem::SetSelected(bool value) { SettingsStore::Instance().SetInt(SelectedKey(), value ? 1 : 0); }

void StoreItem::Buy() {
    SetPurchased(true);
    OnPurchased.Raise();
}

void StoreItem::Select() {
    SetSelected(true);
    OnSelected.Raise();
}

void StoreItem::Unselect() { SetSelected(false); }
