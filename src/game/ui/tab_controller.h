#pragma once
#include <cstdint>
#include <vector>

#include "game/ui/tab_data.h"
#include "platform/loop/event.h"
#include "platform/loop/routine.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"

// The tool menu's tab bar: one tab's list shows at a time, in the scroll
// view; the chosen tab's button stands _downAmount above the others, and a
// tab whose list is empty (no stencils owned) is hidden, the rest closing up.
class TabController : public Component {
public:
    // After every change of the chosen tab, with the new tab.
    static inline Event<const TabData&> OnChangedTab;

    float _downAmount = 16.f;
    std::vector<TabData> _tabs;
    Ref<LayoutGroup> _layoutGroup;
    Ref<ScrollView> _scrollRect;
    FIELDS(_downAmount, _tabs, _layoutGroup, _scrollRect)

    // The chosen tab (empty before the first frame, or with no tabs).
    const TabData& CurrentTab() const { return _currentTab; }

    void ChangeTab(const TabData& tabData);
    // Shows the tabs whose list has items, hides the others, lays the bar out again.
    void CheckTabs();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine SetHeights();

    TabData _currentTab;
    std::vector<std::uint64_t> _clickListeners;
    RoutineHandle _heights;
};
