#pragma once
#include <string>
#include <vector>

#include "game/economy/store_item.h"
#include "platform/object/object.h"
#include "platform/object/reflection.h"
#include "platform/ui/button.h"

// One category of the store (brushes, tape machines): its tab button and
// its items in display order, all of one class. The item being viewed is
// kept in memory; the selected one is stored.
struct StoreContent {
    Ref<Button> contentButton;
    std::vector<Ref<StoreItem>> content;
    RECORD_FIELDS(contentButton, content)

    int _currentItemIndex = 0;

    // "<Class>_SelectedItem_", the class being that of the first item; empty
    // for a category without items.
    std::string SelectedItemKey() const;
    bool HasSelectedItemIndex() const;
    int SelectedItemIndex() const;
    void SetSelectedItemIndex(int index);

    // Null when the category is empty (or the item is gone).
    StoreItem* GetCurrentItem() const;
    StoreItem* GetSelectedItem() const;
    StoreItem* GetPreviousItem();
    StoreItem* GetNextItem();
    void BuyCurrentItem();
    void SelectCurrentItem();
    // The first start owns and selects the first item, for free.
    void CheckDefaultItem();

private:
    StoreItem* At(int index) const;
};
