#include "game/ui/tab_controller.h"

#include "game/economy/inventory_ui_loader.h"
#include "game/extras/haptic.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

REGISTER_COMPONENT(TabController);

namespace {

bool SameTab(const TabData& a, const TabData& b) { return a.tab && a.tab.get() == b.tab.get(); }

Button* ButtonOf(const TabData& tabData) { return tabData.tab ? tabData.tab->sceneObject()->GetComponent<Button>() : nullptr; }

}  // namespace

void TabController::Awake() {
    for (size_t i = 0; i < _tabs.size(); ++i) {
        Button* button = ButtonOf(_tabs[i]);
        if (!button) continue;
        // By index: the list is the scene's and does not change.
        _clickListeners.push_back(button->onClick.AddListener([this, i] {
            if (i < _tabs.size()) ChangeTab(_tabs[i]);
        }));
    }
    if (_tabs.empty()) return;
    // The first tab is chosen without a show: no haptic, no tween, no event.
    _currentTab = _tabs.front();
    if (_currentTab.content) _currentTab.content->SetActive(true);
}

void TabController::OnDestroy() {
    // The buttons may outlive the bar: they must not call a destroyed one.
    size_t next = 0;
    for (const TabData& tabData : _tabs) {
        Button* button = ButtonOf(tabData);
        if (button && next < _clickListeners.size()) button->onClick.RemoveListener(_clickListeners[next++]);
    }
    _clickListeners.clear();
}

void TabController::OnEnable() { InventoryUiLoader::OnLoadedDatas.Add(this, &TabController::CheckTabs); }

void TabController::OnDisable() { InventoryUiLoader::OnLoadedDatas.Remove(this, &TabController::CheckTabs); }

void TabController::ChangeTab(const TabData& tabData) {
    if (SameTab(tabData, _currentTab)) return;
    DanfelHub::Haptic::Selection();
    if (_currentTab.tab) {
        TweenLocalMoveY(*_currentTab.tab, -_downAmount, 0.4f).SetRelative();
        if (_currentTab.content) _currentTab.content->SetActive(false);
    }
    _currentTab = tabData;
    if (_currentTab.tab) TweenLocalMoveY(*_currentTab.tab, _downAmount, 0.4f).SetRelative();
    // Shown after the old one is gone, so its list re-selects its item last.
    if (_currentTab.content) _currentTab.content->SetActive(true);
    if (_scrollRect && _currentTab.content)
        if (auto* rect = _currentTab.content->GetComponent<RectTransform>()) _scrollRect->SetContent(rect);
    const TabData chosen = _currentTab;  // listeners may change tabs again
    OnChangedTab.Raise(chosen);
}

void TabController::CheckTabs() {
    for (const TabData& tabData : _tabs) {
        if (!tabData.tab) continue;
        const bool hasItems = tabData.content && tabData.content->transform().childCount() > 0;
        tabData.tab->sceneObject()->SetActive(hasItems);
    }
    StopRoutine(_heights);
    _heights = StartRoutine(SetHeights());
}

Routine TabController::SetHeights() {
    if (_layoutGroup) {
        _layoutGroup->SetEnabled(true);
        // Laid out now as well: the bar may be hidden (the level-start
        // screen shows), and a hidden layout is not arranged by the frame.
        _layoutGroup->Arrange();
    }
    co_await EndOfFrame{};
    if (_layoutGroup) _layoutGroup->SetEnabled(false);
    if (_currentTab.tab) _currentTab.tab->SetLocalPosition(_currentTab.tab->localPosition() + Vec3(0.f, _downAmount, 0.f));
}
