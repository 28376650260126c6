/*
 * Runs the level popup from a zone's event to the player's choice. OnEnteredZone leads to
 * OpenPopup, which has Fill write the level's details and item rows, then scales the popup in.
 * Fill also keeps the level and the listed records, which ClickStartButton later hands to the
 * inventory and to its listeners. Both buttons leave through ClosePopup, whose tween clears the
 * rows and brings the map's interface back when it ends.
 */
#include "game/map/level_popup_controller.h"

#include <string>

#include "game/economy/inventory_manager.h"
#include "game/extras/haptic.h"
#include "game/level/level_title.h"
#include "game/level/prefs.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(LevelPopupController);

using DanfelHub::Haptic;

void LevelPopupController::Awake() {
    // Scrolling stays off until the opening tween completes.
    if (_scrollRect) _scrollRect->SetEnabled(false);
    if (_levelPopup) _levelPopup->SetActive(false);
    if (_startButton) _startButton->onClick.AddListener(this, &LevelPopupController::ClickStartButton);
    if (_backButton) _backButton->onClick.AddListener(this, &LevelPopupController::ClickBackButton);
}

void LevelPopupController::OnEnable() { LevelLoader::OnEnteredZone.Add(this, &LevelPopupController::OpenPopup); }

void LevelPopupController::OnDisable() { LevelLoader::OnEnteredZone.Remove(this, &LevelPopupController::OpenPopup); }

void LevelPopupController::OpenPopup(const LevelLoader::DTO& dto) {
    if (_inGameUI) _inGameUI->SetActive(false);
    // A popup that cannot be filled does not open: the error says why.
    if (!Fill(dto)) return;
    if (!_levelPopup) {
        Log::Error("LevelPopupController has no popup (_levelPopup).");
        return;
    }
    // Zeroed before the popup is activated, so it can't show at full size before the tween starts.
    _levelPopup->transform().SetLocalScale(Vec3(0.f));
    _levelPopup->SetActive(true);
    // The callback holds its own Ref and tests it, as the scroll view may be gone when the tween
    // ends.
    Ref<ScrollView> scroll = _scrollRect;
    TweenScale(_levelPopup->transform(), Vec3(1.f), kTweenTime).SetEase(Ease::OutBack).OnComplete([scroll] {
        if (scroll) scroll->SetEnabled(true);
    });
}

bool LevelPopupController::Fill(const LevelLoader::DTO& dto) {
    // Records left from the last opening would otherwise be handed over again on start.
    _levelDatas.clear();
    _currentLevel = dto.levelSettings;
    LevelSettings* level = _currentLevel.get();
    if (!level) {
        Log::Error("LevelPopupController was opened without a level.");
        return false;
    }
    if (_levelImage) _levelImage->SetSprite(level->LevelSprite());
    if (_earningText) _earningText->SetText("$" + std::to_string(level->Earning()));
    if (_levelNameText) {
        const auto* title = level->sceneObject()->GetComponent<LevelTitle>();
        // A level without a title clears the name the previous level left here.
        _levelNameText->SetText(title ? title->_title : std::string());
    }
    const InventoryDataList& items = level->RequiredItems();
    for (const auto& record : items) {
        for (size_t i = 0; i < _requiredItemUIs.size(); ++i) {
            RequiredItemUI* rowTemplate = _requiredItemUIs[i].get();
            if (!rowTemplate) {
                Log::Error("LevelPopupController: item row template " + std::to_string(i) + " is empty.");
                return false;
            }
            SceneObject* row = rowTemplate->CreateUIObject(record);
            // A null row means this template doesn't take the record; one that no template takes
            // is neither listed nor given on start.
            if (!row) continue;
            // A record two templates accept is listed (and handed over) twice.
            _levelDatas.push_back(record);
            if (_scrollViewContent) row->transform().SetParent(_scrollViewContent.get(), false);
            row->transform().SetLocalScale(Vec3(1.f));
            row->transform().SetLocalPosition(Vec3(1.f));  // the content's layout places the rows
            row->SetActive(true);
            // The first row ever listed sets the stored flag, so later rows and popups don't
            // switch the hand on again.
            if (Prefs::PopupTutorial() == 0) {
                Prefs::SetPopupTutorial(1);
                if (_hand) _hand->sceneObject()->SetActive(true);
            }
        }
    }
    return true;
}

void LevelPopupController::ClosePopup() {
    Haptic::Selection();
    if (!_levelPopup) return;
    Ref<LevelPopupController> self(this);
    TweenScale(_levelPopup->transform(), Vec3(0.f), kTweenTime).SetEase(Ease::InBack).OnComplete([self] {
        if (!self) return;
        if (self->_scrollRect) self->_scrollRect->SetEnabled(false);
        if (self->_levelPopup) self->_levelPopup->SetActive(false);
        // The rows go only once the popup has shrunk, so they stay in view during the tween.
        if (self->_scrollViewContent)
            for (Transform* row : self->_scrollViewContent->children()) Destroy(row->sceneObject());
        if (self->_inGameUI) self->_inGameUI->SetActive(true);
    });
}

void LevelPopupController::ClickBackButton() {
    ClosePopup();
    // Raised while the popup is still shrinking, since ClosePopup only starts the tween.
    OnClickBackButton.Raise();
}

void LevelPopupController::ClickStartButton() {
    if (_hand) _hand->sceneObject()->SetActive(false);
    Haptic::Selection();
    auto* inventory = InventoryManager::Instance();
    if (!inventory && !_levelDatas.empty()) Log::Error("LevelPopupController found no InventoryManager; the level's items are not given.");
    // The items are added before OnClickStartButton is raised, so its listeners find them already
    // in the inventory.
    if (inventory)
        for (const auto& record : _levelDatas) inventory->AddDataToInventory(record);
    ClosePopup();
    OnClickStartButton.Raise(_currentLevel.get());
}
