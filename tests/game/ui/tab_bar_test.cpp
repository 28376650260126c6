#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/inventory_ui_loader.h"
#include "game/economy/shop_manager.h"
#include "game/economy/store_button_controller.h"
#include "game/economy/store_ui_controller.h"
#include "game/level/gameplay_mode_manager.h"
#include "game/level/prefs.h"
#include "game/ui/content_controller.h"
#include "game/ui/density_item.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "game/ui/tab_controller.h"
#include "game/ui/ui_controller.h"
#include "platform/haptics/haptics.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"
#include "ui_test_scene.h"

using Item::DensityItem;
using Item::MenuItem;
using Item::PaintItem;
using Item::StencilItem;

// The level scene's screens and the tool menu's tab bar: which screen shows
// on which event, how a tab is chosen, which tabs show, and what a list
// gives back to the tool when it is shown again.

namespace {

// Each record raised, by kind and item, copied while it lived.
struct Picks {
    std::vector<std::pair<std::string, Transform*>> seen;
    std::uint64_t listener = 0;
    ~Picks() { MenuItem::OnClick.Remove(listener); }
    Picks() {
        listener = MenuItem::OnClick.Add([this](const MenuItem::DTO* dto) {
            std::string kind = "other";
            if (dynamic_cast<const PaintItem::PaintItemDTO*>(dto)) kind = "paint";
            else if (dynamic_cast<const DensityItem::DensityItemDTO*>(dto)) kind = "size";
            else if (dynamic_cast<const StencilItem::StencilItemDTO*>(dto)) kind = "stencil";
            seen.emplace_back(kind, dto ? dto->itemTransform : nullptr);
        });
    }
};

}  // namespace

class UiControllerTest : public UiGameTest {};

// The level-start screen shows first; gameplay replaces it with the level
// screen for good; the shop and the store each take its place and give it back.
TEST_F(UiControllerTest, EachEventSwitchesToItsScreen) {
    SceneObject* root = SceneObject::Create("Screens");
    root->SetActive(false);
    SceneObject* start = SceneObject::Create("Start", &root->transform());
    SceneObject* level = SceneObject::Create("Level", &root->transform());
    SceneObject* shop = SceneObject::Create("Shop", &root->transform());
    SceneObject* store = SceneObject::Create("Store", &root->transform());
    shop->SetActive(false);
    store->SetActive(false);
    auto* ui = root->AddComponent<UIController>();
    ui->_levelStartUI.Reset(start);
    ui->_levelUI.Reset(level);
    ui->_shopUI.Reset(shop);
    ui->_storeUI.Reset(store);
    root->SetActive(true);
    engine.RunFrames(1, kDt);
    auto shown = [&] {
        std::string s;
        for (SceneObject* o : {start, level, shop, store})
            if (o->activeSelf()) s += (s.empty() ? "" : "+") + o->name();
        return s;
    };
    EXPECT_EQ(shown(), "Start") << "the level screen is hidden under the start screen";

    struct Case { const char* event; std::function<void()> raise; const char* after; };
    const Case cases[] = {
        {"enter shop", [] { ShopManager::OnEnterShop.Raise(); }, "Shop"},
        {"exit shop", [] { ShopManager::OnExitShop.Raise(); }, "Start"},
        {"store button", [] { StoreButtonController::OnClickStoreButton.Raise(); }, "Store"},
        {"store back", [] { StoreUIController::OnClickBackButton.Raise(); }, "Start"},
        {"gameplay starts", [] { Gameplay::GameplayModeManager::OnStartGameplay.Raise(); }, "Level"},
        {"gameplay starts again", [] { Gameplay::GameplayModeManager::OnStartGameplay.Raise(); }, "Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        c.raise();
        EXPECT_EQ(shown(), c.after);
    }

    // A level without a shop or a store screen only loses its start screen.
    ui->_shopUI.Reset();
    start->SetActive(true);
    ShopManager::OnEnterShop.Raise();
    EXPECT_EQ(shown(), "Level");
}

// A bar of three tabs (colours, sizes, stencils) over a scroll view, built
// as the level builder builds it: everything set before it wakes.
class TabBarTest : public UiGameTest {
protected:
    static constexpr float kDown = 14.f;

    void SetUp() override {
        UiGameTest::SetUp();
        Haptics::SetEnabled(true);
        Haptics::ClearPlayed();
    }

    void Build(bool withStencils = true) {
        root = SceneObject::Create("Menu", &canvas()->transform());
        root->SetActive(false);
        RectTransform::Ensure(root)->SetSizeDelta({1080.f, 1920.f});
        bar = SceneObject::Create("Bar", &root->transform());
        RectTransform* barRect = RectTransform::Ensure(bar);
        barRect->SetSizeDelta({600.f, 80.f});
        barRect->SetAnchoredPosition({0.f, -600.f});
        layout = bar->AddComponent<HorizontalLayoutGroup>();
        layout->SetSpacing(10.f);
        layout->SetChildAlignment(TextAnchor::MiddleLeft);
        window = SceneObject::Create("Window", &root->transform())->AddComponent<ScrollView>();
        RectTransform::Ensure(window->sceneObject())->SetSizeDelta({800.f, 120.f});
        window->SetHorizontal(true);

        const char* names[] = {"Paint Content", "Size Content", ContentController::kStencilContent};
        for (int i = 0; i < 3; ++i) {
            auto* tab = SceneObject::Create(std::string("Tab ") + std::to_string(i), &bar->transform());
            auto* image = tab->AddComponent<Image>();
            image->rectTransform()->SetSizeDelta({170.f, 64.f});
            tab->AddComponent<Button>()->SetTargetGraphic(image);
            auto* content = SceneObject::Create(names[i], &window->transform());
            RectTransform::Ensure(content)->SetSizeDelta({400.f, 100.f});
            contents.push_back(content->AddComponent<ContentController>());
            content->SetActive(false);
            tabs.push_back(TabData{Ref<Transform>(&tab->transform()), Ref<SceneObject>(content)});
        }
        for (int i = 0; i < 3; ++i) {
            auto* paint = Item(0, "Paint " + std::to_string(i))->AddComponent<PaintItem>();
            paint->_color = Color(0.1f * i, 0.2f, 0.3f, 1.f);
            colors.push_back(paint);
            sizes.push_back(Item(1, "Size " + std::to_string(i))->AddComponent<DensityItem>());
        }
        if (withStencils)
            for (int i = 0; i < 2; ++i) stencils.push_back(Item(2, "Stencil " + std::to_string(i))->AddComponent<StencilItem>());

        controller = root->AddComponent<TabController>();
        controller->_downAmount = kDown;
        controller->_tabs = tabs;
        controller->_layoutGroup.Reset(layout);
        controller->_scrollRect.Reset(window);
        controller->_scrollRect->SetContent(contents[0]->GetComponent<RectTransform>());
        TabController::OnChangedTab.Add([this](const TabData& t) { changed.push_back(t.tab.get()); });
        root->SetActive(true);
        engine.RunFrames(1, kDt);
    }

    SceneObject* Item(int tab, const std::string& name) {
        auto* o = SceneObject::Create(name, &contents[tab]->transform());
        auto* image = o->AddComponent<Image>();
        image->rectTransform()->SetSizeDelta({100.f, 100.f});
        image->rectTransform()->SetAnchoredPosition({-150.f + 120.f * contents[tab]->transform().childCount(), 0.f});
        o->AddComponent<Button>()->SetTargetGraphic(image);
        return o;
    }

    // The inventory has filled the lists: the bar checks its tabs.
    void LoadInventory() {
        InventoryUiLoader::OnLoadedDatas.Raise();
        engine.RunFrames(2, kDt);
    }

    float TabY(int i) const { return tabs[i].tab->localPosition().y; }
    int Selections() const {
        int n = 0;
        for (HapticPreset p : Haptics::Played()) n += p == HapticPreset::Selection;
        return n;
    }
    Vec2 Centre(Transform* t) const {
        return t->sceneObject()->GetComponent<RectTransform>()->ScreenRect().center();
    }

    SceneObject* root = nullptr;
    SceneObject* bar = nullptr;
    HorizontalLayoutGroup* layout = nullptr;
    ScrollView* window = nullptr;
    TabController* controller = nullptr;
    std::vector<TabData> tabs;
    std::vector<ContentController*> contents;
    std::vector<PaintItem*> colors;
    std::vector<DensityItem*> sizes;
    std::vector<StencilItem*> stencils;
    std::vector<Transform*> changed;
};

// The first tab is chosen at creation without a show; choosing another one
// lowers the old tab, raises the new one by the same amount, swaps the lists
// and the scroll view's content, plays one selection and raises the event
// once; choosing the chosen tab again does nothing at all.
TEST_F(TabBarTest, ChangingTabsMovesButtonsListsAndTheScrollView) {
    Build();
    LoadInventory();
    EXPECT_EQ(controller->CurrentTab().tab.get(), tabs[0].tab.get());
    EXPECT_TRUE(changed.empty()) << "the first choice raises nothing";
    EXPECT_FALSE(layout->enabled()) << "the bar is laid out once, then left to the tweens";
    EXPECT_NEAR(TabY(0) - TabY(1), kDown, 1e-3f) << "the chosen tab stands above the others";
    const float low = TabY(1);

    Picks picks;
    Haptics::ClearPlayed();
    Tap(Centre(tabs[0].tab.get()));
    engine.RunSeconds(0.5f, kDt);
    EXPECT_EQ(Selections(), 0) << "no haptic on the chosen tab";
    EXPECT_NEAR(TabY(0), low + kDown, 1e-3f) << "no tween";
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(picks.seen.empty());

    Tap(Centre(tabs[1].tab.get()));
    engine.RunSeconds(0.2f, kDt);
    EXPECT_GT(TabY(1), low) << "on its way up";
    EXPECT_LT(TabY(1), low + kDown);
    engine.RunSeconds(0.3f, kDt);
    EXPECT_NEAR(TabY(0), low, 1e-3f);
    EXPECT_NEAR(TabY(1), low + kDown, 1e-3f);
    EXPECT_FALSE(tabs[0].content->activeSelf());
    EXPECT_TRUE(tabs[1].content->activeSelf());
    EXPECT_EQ(window->content(), tabs[1].content->GetComponent<RectTransform>());
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], tabs[1].tab.get());
    EXPECT_EQ(Selections(), 2) << "the tab's, and the size its list gives back";
    ASSERT_EQ(picks.seen.size(), 1u);
    EXPECT_EQ(picks.seen[0], std::make_pair(std::string("size"), &sizes[0]->transform())) << "the list's first item";
}

// A list shown again gives the tool back its last chosen item; taps in
// another list (another kind) do not change what it remembers.
TEST_F(TabBarTest, AListShownAgainReFiresItsLastItem) {
    Build();
    LoadInventory();
    Picks picks;
    controller->ChangeTab(tabs[1]);
    sizes[2]->FireEvent();
    colors[1]->FireEvent();  // another kind: the size list keeps its own
    EXPECT_EQ(contents[1]->ActiveMenuItem(), sizes[2]);
    controller->ChangeTab(tabs[0]);
    EXPECT_EQ(picks.seen.back(), std::make_pair(std::string("paint"), &colors[0]->transform())) << "its first, by default";
    colors[2]->FireEvent();
    sizes[0]->FireEvent();
    controller->ChangeTab(tabs[1]);
    EXPECT_EQ(picks.seen.back(), std::make_pair(std::string("size"), &sizes[2]->transform()));
    controller->ChangeTab(tabs[0]);
    EXPECT_EQ(picks.seen.back(), std::make_pair(std::string("paint"), &colors[2]->transform()));
}

// With no stencils owned the stencil tab hides once the inventory has
// loaded, and the bar closes up; the chosen tab still stands out.
TEST_F(TabBarTest, EmptyTabsHideAndTheBarClosesUp) {
    Build(false);
    // Put out of place by hand: the check lays the bar out again.
    tabs[1].tab->SetLocalPosition({300.f, 50.f, 0.f});
    LoadInventory();
    EXPECT_TRUE(tabs[0].tab->sceneObject()->activeSelf());
    EXPECT_TRUE(tabs[1].tab->sceneObject()->activeSelf());
    EXPECT_FALSE(tabs[2].tab->sceneObject()->activeSelf());
    const float left0 = tabs[0].tab->localPosition().x, left1 = tabs[1].tab->localPosition().x;
    EXPECT_NEAR(left1 - left0, 170.f + 10.f, 1e-3f) << "side by side, as the layout puts them";
    EXPECT_NEAR(TabY(0) - TabY(1), kDown, 1e-3f);
    // Stencils bought later show their tab at the next check.
    Item(2, "Bought Stencil")->AddComponent<StencilItem>();
    LoadInventory();
    EXPECT_TRUE(tabs[2].tab->sceneObject()->activeSelf());
}

// Before the stencil hint has been shown, opening the stencil list selects
// no stencil by itself; once it has, the list gives its stencil back.
TEST_F(TabBarTest, TheStencilListIsSilentBeforeTheStencilHint) {
    struct Case { int stencilTutorial; size_t picks; };
    for (auto c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.stencilTutorial);
        Prefs::SetStencilTutorial(c.stencilTutorial);
        Build();
        LoadInventory();
        Picks picks;
        controller->ChangeTab(tabs[2]);
        EXPECT_EQ(picks.seen.size(), c.picks);
        if (c.picks) { EXPECT_EQ(picks.seen[0].second, &stencils[0]->transform()); }
        // The player's own tap is remembered either way.
        stencils[1]->FireEvent();
        EXPECT_EQ(contents[2]->ActiveMenuItem(), stencils[1]);
        engine.DestroyNow(root);
        tabs.clear();
        contents.clear();
        colors.clear();
        sizes.clear();
        stencils.clear();
    }
}
