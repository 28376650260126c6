#include "game/economy/store_ui_controller.h"

#include <string>

#include "game/core/central.h"
#include "game/extras/haptic.h"
#include "game/extras/sound_library.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(StoreUIController);

using DanfelHub::Central;
using DanfelHub::Haptic;

namespace {
void SetShown(const Ref<Button>& button, bool shown) {
    if (button) button->sceneObject()->SetActive(shown);
}

// A button's label: the text on its first child.
Text* FirstChildText(Button& button) {
    if (button.transform().childCount() == 0) return nullptr;
    return button.transform().GetChild(0)->sceneObject()->GetComponent<Text>();
}
}  // namespace

void StoreUIController::Awake() {
    // The first start's gift is one commit: a kill part-way through would
    // otherwise keep an item owned but not selected, and no category's
    // selection on record.
    SettingsStore::Instance().BeginFrame();
    for (size_t i = 0; i < _contents.size(); ++i) {
        StoreContent& content = _contents[i];
        if (content.contentButton)
            content.contentButton->onClick.AddListener([this, i] {
                if (i < _contents.size()) ChangeContent(_contents[i]);
            });
        content.CheckDefaultItem();
    }
    SettingsStore::Instance().EndFrame();
    if (_backButton)
        _backButton->onClick.AddListener([] {
            Haptic::Selection();
            OnClickBackButton.Raise();
        });
    if (transform().childCount() > 0) transform().GetChild(0)->sceneObject()->SetActive(true);
    // The screen starts hidden; the UI controller shows it.
    sceneObject()->SetActive(false);
}

void StoreUIController::OnEnable() {
    if (!_contents.empty()) ChangeContent(_contents.front());
}

void StoreUIController::ChangeContent(StoreContent& content) {
    Haptic::Selection();
    if (_previousButton) _previousButton->onClick.RemoveAllListeners();
    if (_nextButton) _nextButton->onClick.RemoveAllListeners();
    _currentContent = &content;
    ShowStoreItem(content.GetCurrentItem());
    if (_previousButton)
        _previousButton->onClick.AddListener([this] {
            if (_currentContent) ShowStoreItem(_currentContent->GetPreviousItem());
        });
    if (_nextButton)
        _nextButton->onClick.AddListener([this] {
            if (_currentContent) ShowStoreItem(_currentContent->GetNextItem());
        });
    if (_outline && content.contentButton) {
        _outline->SetParent(&content.contentButton->transform());
        _outline->SetLocalPosition(Vec3(0.f));
    }
}

void StoreUIController::ShowStoreItem(StoreItem* storeItem) {
    Haptic::Selection();
    if (_buyButton) _buyButton->onClick.RemoveAllListeners();
    if (_selectButton) _selectButton->onClick.RemoveAllListeners();
    // Showing the copy on display again shows its template again: the copy
    // itself is on its way out.
    if (storeItem && storeItem == _currentItem.get() && _shownTemplate) storeItem = _shownTemplate.get();
    if (_currentItem) Destroy(_currentItem->sceneObject());
    _currentItem.Reset();
    _shownTemplate.Reset(storeItem);
    if (!storeItem) {
        Log::Error("StoreUIController: the category has no item to show.");
        SetShown(_buyButton, false);
        SetShown(_selectButton, false);
        return;
    }
    _currentItem.Reset(Instantiate(storeItem, _shower.get()));
    if (!_currentItem) return;

    if (_currentItem->Purchased()) {
        SetShown(_buyButton, false);
        SetShown(_selectButton, true);
        if (_lock) _lock->SetActive(false);
        if (!_selectButton) return;
        const bool inUse = _currentItem->Selected();
        // The caption says why the button does nothing on the item in use.
        if (Text* caption = FirstChildText(*_selectButton)) caption->SetText(inUse ? kInUseCaption : kSelectCaption);
        if (inUse) {
            _selectButton->SetInteractable(false);
            return;
        }
        _selectButton->SetInteractable(true);
        _selectButton->onClick.AddListener(this, &StoreUIController::SelectCurrentItem);
        return;
    }
    SetShown(_selectButton, false);
    SetShown(_buyButton, true);
    if (_lock) _lock->SetActive(true);
    if (!_buyButton) return;
    if (Text* label = FirstChildText(*_buyButton)) label->SetText("$" + std::to_string(_currentItem->Price()));
    if (Central::GetIncome() < _currentItem->Price()) {
        _buyButton->SetInteractable(false);
        return;
    }
    _buyButton->SetInteractable(true);
    _buyButton->onClick.AddListener(this, &StoreUIController::BuyCurrentItem);
}

void StoreUIController::BuyCurrentItem() {
    Haptic::Selection();
    if (!_currentItem || !_currentContent) return;
    // The item is owned only when the coins were taken: the balance the
    // button checked leaves out spends not yet committed, which the spend
    // itself counts. The spend and the ownership are written in this same
    // frame, so they reach the store in one commit.
    if (!Central::SpendIncome(_currentItem->Price())) {
        Log::Warning("StoreUIController: not enough coins for " + _currentItem->ClassName() + " " +
                     std::to_string(_currentItem->_id) + "; nothing is bought.");
        ShowStoreItem(_currentItem.get());
        return;
    }
    DanfelHub::PlayCue(DanfelHub::SoundCue::Purchase);
    _currentContent->BuyCurrentItem();
    ShowStoreItem(_currentItem.get());
    SelectCurrentItem();
}

void StoreUIController::SelectCurrentItem() {
    Haptic::Selection();
    if (!_currentContent) return;
    _currentContent->SelectCurrentItem();
    ShowStoreItem(_currentItem.get());
}
