/*
 * Shared ground for the inventory tests: builders for colour and stencil records, and a fixture
 * that makes, destroys and reads back a manager. Each test starts with a cleared settings store
 * and its own engine. A test wakes a manager with MakeManager, ends it with DestroyManager, then
 * looks at the stored JSON.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/shared/inventory_data.h"
#include "game/economy/inventory_manager.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_json.h"
#include "platform/store/json_text.h"
#include "platform/store/settings_store.h"

inline std::shared_ptr<InventoryColorData> ColorItem(std::string name, Color color, int price = 0) {
    auto item = std::make_shared<InventoryColorData>();
    item->name = std::move(name);
    item->color = color;
    item->price = price;
    return item;
}

// A stencil whose picture and template live under the given names in the
// current engine (made when missing).
inline std::shared_ptr<InventoryStencilData> StencilItem(std::string name, const std::string& spriteName,
                                                         const std::string& templateName, int price = 0) {
    auto& assets = AssetLibrary::Current();
    auto* sprite = assets.Find<Sprite>(spriteName);
    // Reusing what is already there lets two stencils share a picture, and keeps a name from being
    // created twice.
    if (!sprite) {
        auto* texture = assets.Create<Texture>(spriteName + ".png", 4, 4);
        sprite = assets.Create<Sprite>(spriteName, texture, Vec4(0, 0, 4, 4));
    }
    auto& templates = TemplateLibrary::Current();
    SceneObject* tree = templates.Has(templateName) ? templates.Get(templateName)
                                                    : templates.Add(templateName, SceneObject::Create(templateName));
    auto item = std::make_shared<InventoryStencilData>();
    item->name = std::move(name);
    item->price = price;
    item->SetSprite(sprite);
    item->SetStencil(tree, templateName);
    return item;
}

class InventoryTest : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    // The store is one shared instance, so records left by an earlier test would otherwise be
    // loaded by the next manager.
    void SetUp() override { SettingsStore::Instance().DeleteAll(); }

    // A manager woken with these default items, as a scene would make it.
    static InventoryManager* MakeManager(InventoryDataList defaults = {}) {
        auto* o = SceneObject::Create("InventoryManager");
        // Asleep while being set up: on an active object the manager could wake before its
        // defaults are in place.
        o->SetActive(false);
        auto* manager = o->AddComponent<InventoryManager>();
        manager->_defaultItems = std::move(defaults);
        o->SetActive(true);
        return manager;
    }
    void DestroyManager(InventoryManager* manager) {
        Destroy(manager->sceneObject());
        // Destruction takes effect as the engine runs, so one frame is stepped before the caller
        // reads the store. The manager must belong to the fixture's engine.
        engine.RunFrames(1, kDt);
    }

    static std::string StoredText() { return SettingsStore::Instance().GetString(InventoryManager::kInventoryKey); }
    static nlohmann::json StoredDatas() {
        auto parsed = ParseJson(StoredText());
        // EXPECT, because a fatal ASSERT cannot be used in a function that returns a value. On bad
        // text the caller gets null JSON, whose size is 0.
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return parsed.ok ? parsed.value["datas"] : nlohmann::json();
    }

    Engine engine;
};
