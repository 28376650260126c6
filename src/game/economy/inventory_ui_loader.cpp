/*
 * Turns owned inventory records into tool menu buttons whenever a game start is announced while
 * the component is enabled. The pass walks the manager's list, skips records it has already
 * handled, and creates a paint or stencil button under the matching content transform, chosen by
 * the record's kind. The list of handled records lives on this component, so repeated starts add
 * just the newcomers.
 */
#include "game/economy/inventory_ui_loader.h"

#include <algorithm>

#include "game/economy/inventory_manager.h"
#include "game/level/game_manager.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(InventoryUiLoader);

void InventoryUiLoader::OnEnable() { GameManager::OnStartGame.Add(this, &InventoryUiLoader::LoadDatas); }

void InventoryUiLoader::OnDisable() { GameManager::OnStartGame.Remove(this, &InventoryUiLoader::LoadDatas); }

void InventoryUiLoader::LoadDatas() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) {
        Log::Error("InventoryUiLoader: there is no InventoryManager; the tool menu keeps its items.");
    } else {
        // A copy: adding items raises events whose listeners may add records.
        InventoryDataList datas = inventory->Datas();
        for (const auto& record : datas) {
            if (!record) continue;
            // Shared pointers compare by address: a second record object with the same name still
            // counts as new here.
            if (std::find(_loadedDatas.begin(), _loadedDatas.end(), record) != _loadedDatas.end()) continue;
            if (auto* color = dynamic_cast<InventoryColorData*>(record.get())) AddColorItem(*color);
            else if (auto* stencil = dynamic_cast<InventoryStencilData*>(record.get())) AddStencilItem(*stencil);
            _loadedDatas.push_back(record);
        }
    }
    // Raised without a manager too, so listeners hear of every pass, not just of one that added
    // items.
    OnLoadedDatas.Raise();
}

void InventoryUiLoader::AddColorItem(const InventoryColorData& record) {
    if (!_paintItem || !_colorContent) {
        Log::Error("InventoryUiLoader: no paint item template or colour content; colour '" + record.name +
                   "' gets no menu item.");
        return;
    }
    Item::PaintItem* item = Instantiate(_paintItem.get(), _colorContent.get());
    if (!item) return;
    // Named after what it holds, so the menu reads (and is found) by item.
    item->sceneObject()->SetName(record.name + " Paint");
    item->SetColor(record.color);
}

void InventoryUiLoader::AddStencilItem(InventoryStencilData& record) {
    if (!_stencilItem || !_stencilContent) {
        Log::Error("InventoryUiLoader: no stencil item template or stencil content; stencil '" + record.name +
                   "' gets no menu item.");
        return;
    }
    // Retries the name lookup first, since a record read before its assets were loaded still lacks
    // its picture or template, and both are handed to the new item below.
    record.Resolve();
    Item::StencilItem* item = Instantiate(_stencilItem.get(), _stencilContent.get());
    if (!item) return;
    item->sceneObject()->SetName(record.name + " Stencil");
    item->SetStencilSprite(record.sprite.get());
    item->SetStencil(record.stencil.get());
    // The copy woke with the template's picture; show the record's.
    if (item->_image) item->_image->SetSprite(record.sprite.get());
}
