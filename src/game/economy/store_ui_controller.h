#pragma once
#include <vector>

#include "game/economy/store_content.h"
#include "game/economy/store_item.h"
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/ui/button.h"

// The store screen: a tab per category, one item shown at a time with
// previous and next, a buy button with the price and a select button.
// Buying always selects the bought item.
class StoreUIController : public Component {
public:
    static inline Event<> OnClickBackButton;
    static constexpr const char* kSelectCaption = "Select";
    static constexpr const char* kInUseCaption = "In use";

    std::vector<StoreContent> _contents;
    Ref<SceneObject> _lock;
    Ref<Button> _buyButton;
    Ref<Button> _selectButton;
    Ref<Button> _backButton;
    Ref<Button> _previousButton;
    Ref<Button> _nextButton;
    Ref<Transform> _shower;
    Ref<Transform> _outline;
    FIELDS(_contents, _lock, _buyButton, _selectButton, _backButton, _previousButton, _nextButton, _shower, _outline)

    std::vector<StoreContent>& Contents() { return _contents; }
    StoreContent* CurrentContent() const { return _currentContent; }
    StoreItem* CurrentItem() const { return _currentItem.get(); }

    void ChangeContent(StoreContent& content);
    void ShowStoreItem(StoreItem* storeItem);
    void BuyCurrentItem();
    void SelectCurrentItem();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    StoreContent* _currentContent = nullptr;
    Ref<StoreItem> _currentItem;    // the copy on display
    Ref<StoreItem> _shownTemplate;  // the template it was copied from
};
