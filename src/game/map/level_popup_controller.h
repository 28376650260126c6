#pragma once
#include <vector>

#include "game/economy/inventory_data.h"
#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "game/map/required_item_ui.h"
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

// The popup of a level zone: the level's picture, its earning and the
// colours and stencils it hands over. Start gives the player those items
// and starts the level; back closes the popup.
class LevelPopupController : public Component {
public:
    static constexpr float kTweenTime = 0.4f;

    // Back was pressed (raised at once, not after the popup has closed).
    static inline Event<> OnClickBackButton;
    // Start was pressed; the argument is the chosen level's template.
    static inline Event<LevelSettings*> OnClickStartButton;

    Ref<SceneObject> _levelPopup;
    Ref<Image> _levelImage;
    Ref<Text> _earningText;
    Ref<Text> _levelNameText;  // the level's own name, over its earning
    Ref<Button> _startButton;
    Ref<Button> _backButton;
    Ref<SceneObject> _inGameUI;
    std::vector<Ref<RequiredItemUI>> _requiredItemUIs;
    Ref<Transform> _scrollViewContent;
    Ref<ScrollView> _scrollRect;
    Ref<Transform> _hand;
    Ref<LevelSettings> _currentLevel;
    InventoryDataList _levelDatas;
    FIELDS(_levelPopup, _levelImage, _earningText, _levelNameText, _startButton, _backButton, _inGameUI, _requiredItemUIs,
           _scrollViewContent, _scrollRect, _hand)

    void OpenPopup(const LevelLoader::DTO& dto);
    void ClosePopup();
    void ClickStartButton();
    void ClickBackButton();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Fills the popup; false (with the error logged) where a step failed.
    bool Fill(const LevelLoader::DTO& dto);
};
