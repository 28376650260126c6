/*
 * Builds a two-category store screen in code and gives tests helpers to open it, click it and read
 * prices and stored values. A test sets up coins and stored keys, calls MakeStore, then Open, and
 * clicks through the store's own button references. Settings the store reads when it wakes have to
 * be in place before MakeStore.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/core/central.h"
#include "game/economy/economy_test_scene.h"
#include "game/core/the_loop.h"
#include "game/core/ui_loop.h"
#include "game/economy/store_ui_controller.h"
#include "platform/object/lifetime.h"
#include "platform/scene/scene_json.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

// A store screen with a brush category and a tape-machine category of three
// items each (ids 1, 2, 3; prices 0, 250, 500), its buttons, and the loop
// object with a coin display, so spends reach the stored balance as in play.
class StoreTest : public EconomyTest {
protected:
    static constexpr float kDt = 1.f / 60.f;

    // Both the model and the item are library templates. The id is also part of the stored keys,
    // such as "BrushStoreItem_Purchased_2", so it must be unique within a category.
    template <class Item>
    StoreItem* MakeItem(const std::string& name, int id, int price) {
        SceneObject* model = TemplateLibrary::Current().Add(name + " Model", SceneObject::Create(name + " Model"));
        SceneObject* tree = TemplateLibrary::Current().Add(name, SceneObject::Create(name));
        auto* item = tree->AddComponent<Item>();
        item->_id = id;
        item->_price = price;
        item->_targetModel.Reset(model);
        return item;
    }

    static Button* MakeButton(const std::string& name, Transform* parent) {
        return SceneObject::Create(name, parent)->AddComponent<Button>();
    }

    template <class Item>
    StoreContent MakeContent(const std::string& kind, Transform* tabs) {
        StoreContent content;
        content.contentButton.Reset(MakeButton(kind + " Tab", tabs));
        // The price follows from the id, so the first item costs nothing. An item's index in the
        // list is its id less one: id 3 is at index 2.
        for (int id = 1; id <= 3; ++id) content.content.emplace_back(MakeItem<Item>(kind + " " + std::to_string(id), id, (id - 1) * 250));
        return content;
    }

    // The screen as a scene file makes it: set up while inactive, woken on.
    StoreUIController* MakeStore() {
        SceneObject* screen = Inactive("Store");
        SceneObject* panel = SceneObject::Create("Panel", &screen->transform());
        panel->SetActive(false);
        Transform* p = &panel->transform();
        store = screen->AddComponent<StoreUIController>();
        // The order matters to the tests: Contents()[0] is the brushes, the tab the store opens
        // on, and Contents()[1] the tape machines.
        store->_contents.push_back(MakeContent<BrushStoreItem>("Brush", p));
        store->_contents.push_back(MakeContent<TapeMachineStoreItem>("Tape Machine", p));
        store->_lock.Reset(SceneObject::Create("Lock", p));
        store->_buyButton.Reset(MakeButton("Buy", p));
        SceneObject::Create("Price", &store->_buyButton->transform())->AddComponent<Text>();
        store->_selectButton.Reset(MakeButton("Select", p));
        store->_backButton.Reset(MakeButton("Back", p));
        store->_previousButton.Reset(MakeButton("Previous", p));
        store->_nextButton.Reset(MakeButton("Next", p));
        store->_shower.Reset(&SceneObject::Create("Shower", p)->transform());
        store->_outline.Reset(&SceneObject::Create("Outline", p)->transform());
        screen->SetActive(true);
        return store;
    }
    // The screen hides itself when it first wakes, so a test has to open it before clicking. The
    // frame lets the display settle.
    void Open() {
        store->sceneObject()->SetActive(true);
        engine.RunFrames(1, kDt);
    }
    // Keeps to the rule a real click follows: a button that is not interactable does not fire.
    // Tests that want to force a click invoke onClick themselves.
    static void Click(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        if (button->IsInteractable()) button->onClick.Invoke();
    }
    static int Stored(const std::string& key) { return SettingsStore::Instance().GetInt(key); }
    // Sets the committed balance and does not add to it. Pending coins are kept apart and stay as
    // they are.
    static void GiveCoins(int coins) { DF::Core::GamePrefs::SetGameCoin(coins); }
    std::string PriceLabel() const {
        // The price text is the buy button's first child, as MakeStore builds it.
        return store->_buyButton->transform().GetChild(0)->sceneObject()->GetComponent<Text>()->text();
    }

    StoreUIController* store = nullptr;
};
