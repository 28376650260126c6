/*
 * Builds a small shop out of scene objects and gives tests short helpers to click it and read its
 * state. MakeShop comes first in a test, since the helpers work through the pointers it fills. It
 * makes the stuffs and the templates, then wires the manager while that is still inactive, and
 * wakes it once its references are set. The buttons are not kept in the fixture: Buttons and
 * ButtonOf look them up under the content transform at the time of the call, so they follow what
 * the manager has put there.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/economy_test_scene.h"
#include "game/core/the_loop.h"
#include "game/core/ui_loop.h"
#include "game/economy/shop_manager.h"
#include "platform/object/lifetime.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene_json.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// A shop set of stuffs with four looks each (a normal and a preview view
// per look), its buttons, a shop character and prices 100, 250, 500; the
// loop object with a coin display so spends reach the stored balance.
class ShopTest : public EconomyTest {
protected:
    static constexpr float kDt = 1.f / 60.f;

    // Stored levels of the stuffs, in button order; a negative one is left unstored.
    ShopManager* MakeShop(const std::vector<int>& levels) {
        // The levels have to be in the settings before the manager wakes, so they are stored here,
        // ahead of everything else. Stuff names are built from the index, so the second entry is
        // kept under "ShopStuff_Stuff1".
        shop = SceneObject::Create("Shop");
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string name = "Stuff" + std::to_string(i);
            if (levels[i] >= 0) SettingsStore::Instance().SetInt("ShopStuff_" + name, levels[i]);
            stuffs.push_back(MakeStuff(name, &shop->transform()));
        }
        SceneObject* ui = SceneObject::Create("Shop UI", &shop->transform());
        content = &SceneObject::Create("Buttons", &ui->transform())->transform();

        // The button and the burst go into the template library rather than the scene; the manager
        // gets references to them as things to copy.
        SceneObject* buttonTemplate = TemplateLibrary::Current().Add("Stuff Button", SceneObject::Create("Stuff Button"));
        buttonTemplate->AddComponent<Image>();
        buttonTemplate->AddComponent<Button>();
        auto* stuffButton = buttonTemplate->AddComponent<ShopStuffButton>();
        stuffButton->_disableColor = Color(0.5f, 0.5f, 0.5f, 1.f);
        SceneObject* burst = TemplateLibrary::Current().Add("Upgrade Burst", SceneObject::Create("Upgrade Burst"));
        burst->AddComponent<ParticleSystem>()->playOnAwake = false;

        // The manager sits on its own object, outside the shop, so hiding the shop below does not
        // switch it off.
        SceneObject* o = Inactive("Shop Manager");
        manager = o->AddComponent<ShopManager>();
        manager->_shopStuffButton.Reset(stuffButton);
        manager->_buttonsContent.Reset(content);
        manager->_upgradeParticle.Reset(burst);
        manager->_priceList = {100, 250, 500};
        for (ShopStuff* s : stuffs) manager->_shopStuffs.emplace_back(s);
        manager->_upgradeButton.Reset(SceneObject::Create("Upgrade", &ui->transform())->AddComponent<Button>());
        SceneObject::Create("Price", &manager->_upgradeButton->transform())->AddComponent<Text>();
        manager->_backButton.Reset(SceneObject::Create("Back", &ui->transform())->AddComponent<Button>());
        manager->_shop.Reset(shop);
        manager->_shopPlayer.Reset(SceneObject::Create("Shopkeeper")->AddComponent<Animator>());
        o->SetActive(true);
        // The shop starts hidden, as a test opens it itself. The one frame lets work put off to
        // the end of a frame finish before the test looks.
        shop->SetActive(false);
        engine.RunFrames(1, kDt);
        return manager;
    }

    // The root stays inactive until the looks exist and the name is set, so the stuff wakes
    // complete. Looks must be the root's first children in level order, with Normal before
    // Preview, because the helpers below find them by child index.
    static ShopStuff* MakeStuff(const std::string& name, Transform* parent) {
        SceneObject* root = SceneObject::Create(name, parent);
        root->SetActive(false);
        for (int level = 0; level < 4; ++level) {
            SceneObject* look = SceneObject::Create("Look " + std::to_string(level), &root->transform());
            look->transform().SetLocalPosition({0.f, 0.5f, 0.f});
            SceneObject::Create("Normal", &look->transform());
            SceneObject::Create("Preview", &look->transform());
        }
        // The new root already counts as a child here, so the first stuff stands at x = 2, the
        // second at x = 4.
        root->transform().SetPosition({static_cast<float>(parent->childCount()) * 2.f, 0.f, 3.f});
        auto* stuff = root->AddComponent<ShopStuff>();
        stuff->_stuffName = name;
        root->SetActive(true);
        return stuff;
    }

    static SceneObject* Look(ShopStuff* s, int level) { return s->transform().GetChild(level)->sceneObject(); }
    // Reads the look's own flag and the view's own flag, not those of their parents, so the answer
    // is the same while the whole shop is hidden.
    static bool NormalShown(ShopStuff* s, int level) {
        return Look(s, level)->activeSelf() && Look(s, level)->transform().GetChild(0)->sceneObject()->activeSelf();
    }
    static bool PreviewShown(ShopStuff* s, int level) {
        return Look(s, level)->activeSelf() && Look(s, level)->transform().GetChild(1)->sceneObject()->activeSelf();
    }
    // The live (not yet destroyed, shown) buttons, by their stuff.
    std::vector<ShopStuffButton*> Buttons(bool shownOnly = true) const {
        std::vector<ShopStuffButton*> out;
        for (int i = 0; i < content->childCount(); ++i) {
            SceneObject* o = content->GetChild(i)->sceneObject();
            if (shownOnly && !o->activeSelf()) continue;
            out.push_back(o->GetComponent<ShopStuffButton>());
        }
        return out;
    }
    ShopStuffButton* ButtonOf(ShopStuff* s) const {
        // Hidden buttons are searched too, so null means the stuff has no button at all.
        for (ShopStuffButton* b : Buttons(false))
            if (b->Stuff() == s) return b;
        return nullptr;
    }
    // Invoking onClick skips the button's own check, so the helper makes it: a click on a disabled
    // button does nothing. A failed ASSERT leaves this helper, not the calling test.
    static void Click(Button* button) {
        ASSERT_NE(button, nullptr);
        if (button->IsInteractable()) button->onClick.Invoke();
    }
    void ClickStuff(ShopStuff* s) {
        ShopStuffButton* b = ButtonOf(s);
        ASSERT_NE(b, nullptr);
        Click(b->sceneObject()->GetComponent<Button>());
    }
    // The label is found as the upgrade button's first child, which is how MakeShop builds it.
    std::string PriceLabel() const {
        return manager->_upgradeButton->transform().GetChild(0)->sceneObject()->GetComponent<Text>()->text();
    }
    bool UpgradeShown() const { return manager->_upgradeButton->sceneObject()->activeSelf(); }
    static int Stored(const std::string& key) { return SettingsStore::Instance().GetInt(key); }

    SceneObject* shop = nullptr;
    Transform* content = nullptr;
    std::vector<ShopStuff*> stuffs;
    ShopManager* manager = nullptr;
};
