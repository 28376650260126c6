/*
 * Steps through one category's items and records which is selected. Viewing moves only
 * _currentItemIndex in memory, while selecting writes that index to the settings store under a key
 * made from the first item's class. Items are reached through At, which turns an index outside the
 * list into null.
 */
#include "game/economy/store_content.h"

#include "platform/log/log.h"
#include "platform/store/settings_store.h"

std::string StoreContent::SelectedItemKey() const {
    StoreItem* first = content.empty() ? nullptr : content.front().get();
    return first ? first->ClassName() + "_SelectedItem_" : std::string();
}

bool StoreContent::HasSelectedItemIndex() const {
    std::string key = SelectedItemKey();
    return !key.empty() && SettingsStore::Instance().HasKey(key);
}

int StoreContent::SelectedItemIndex() const {
    std::string key = SelectedItemKey();
    return key.empty() ? 0 : SettingsStore::Instance().GetInt(key);
}

void StoreContent::SetSelectedItemIndex(int index) {
    std::string key = SelectedItemKey();
    if (!key.empty()) SettingsStore::Instance().SetInt(key, index);
}

StoreItem* StoreContent::At(int index) const {
    if (index < 0 || index >= static_cast<int>(content.size())) return nullptr;
    return content[index].get();
}

StoreItem* StoreContent::GetCurrentItem() const { return At(_currentItemIndex); }

StoreItem* StoreContent::GetSelectedItem() const {
    StoreItem* item = At(SelectedItemIndex());
    // A stored index beyond the list (items taken out of the content) reads
    // as no selection rather than another item's.
    if (!item && !content.empty())
        Log::Error("StoreContent: the stored selection " + std::to_string(SelectedItemIndex()) + " under \"" +
                   SelectedItemKey() + "\" is not an item of the category.");
    return item;
}

// Wraps round: with three items, going back from 0 gives 2, and GetNextItem goes from 2 to 0.
StoreItem* StoreContent::GetPreviousItem() {
    if (content.empty()) return nullptr;
    _currentItemIndex = _currentItemIndex == 0 ? static_cast<int>(content.size()) - 1 : _currentItemIndex - 1;
    return GetCurrentItem();
}

StoreItem* StoreContent::GetNextItem() {
    if (content.empty()) return nullptr;
    _currentItemIndex = _currentItemIndex >= static_cast<int>(content.size()) - 1 ? 0 : _currentItemIndex + 1;
    return GetCurrentItem();
}

void StoreContent::BuyCurrentItem() {
    if (StoreItem* item = GetCurrentItem()) item->Buy();
}

void StoreContent::SelectCurrentItem() {
    // The old item is found through the stored index, so it must be deselected before that index
    // is overwritten.
    if (StoreItem* old = At(SelectedItemIndex())) old->SetSelected(false);
    SetSelectedItemIndex(_currentItemIndex);
    if (StoreItem* item = At(SelectedItemIndex())) item->Select();
}

void StoreContent::CheckDefaultItem() {
    if (content.empty()) {
        Log::Error("StoreContent: a store category has no items.");
        return;
    }
    // Tests for the key, not the index, since 0 is a valid selection. Past this point the item
    // being viewed is bought and selected, which is the first one as long as _currentItemIndex is
    // still 0.
    if (HasSelectedItemIndex()) return;
    BuyCurrentItem();
    SelectCurrentItem();
}
