/*
 * Runs the shop from entry to exit: a zone or button event opens it, and a button is made for each
 * stuff that can still be upgraded. Choosing a stuff previews it, hides the other buttons and ties
 * the shared upgrade button to that stuff. An upgrade takes the coins first and raises the level
 * after; closing destroys the buttons and switches the camera back.
 */
#include "game/economy/shop_manager.h"

#include <string>

#include "game/core/central.h"
#include "game/economy/base_button_controller.h"
#include "game/economy/shop_panel_controller.h"
#include "game/extras/haptic.h"
#include "game/extras/sound_library.h"
#include "game/level/camera_manager.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(ShopManager);

using DanfelHub::Central;
using DanfelHub::Haptic;

namespace {
void SwitchCamera(CameraType type) {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) {
        Log::Error("ShopManager found no CameraManager; the camera stays where it is.");
        return;
    }
    // The ease is set before the switch, so the switch itself is a hard cut and not a blend.
    cameras->SetCameraEase(CameraBlendStyle::Cut, 0.f);
    cameras->SwitchToCamera(type);
}
}  // namespace

void ShopManager::OnEnable() {
    ShopPanelController::OnEnteredZone.Add(this, &ShopManager::OpenShop);
    BaseButtonController::OnClick.Add(this, &ShopManager::OpenShop);
}

void ShopManager::OnDisable() {
    ShopPanelController::OnEnteredZone.Remove(this, &ShopManager::OpenShop);
    BaseButtonController::OnClick.Remove(this, &ShopManager::OpenShop);
}

void ShopManager::Start() {
    if (_upgradeParticle) {
        if (SceneObject* copy = Instantiate(_upgradeParticle.get(), &transform()))
            _createdParticle.Reset(copy->GetComponent<ParticleSystem>());
    }
    ShowUpgradeButton(false);
    if (_backButton) _backButton->onClick.AddListener(this, &ShopManager::CloseShop);
}

// The price of going from this level to the next, or -1 when there is none. With prices 100, 250,
// 500, level 1 gives 250 and level 3 gives -1.
int ShopManager::PriceFor(int level) const {
    if (level < 0 || level >= static_cast<int>(_priceList.size())) return -1;
    return _priceList[level];
}

void ShopManager::ShowUpgradeButton(bool shown) {
    if (_upgradeButton) _upgradeButton->sceneObject()->SetActive(shown);
}

// The event is raised last, so listeners find the set active and the button step done.
void ShopManager::OpenShop() {
    if (_shop) _shop->SetActive(true);
    SwitchCamera(CameraType::ShopCamera);
    CreateStuffButtons();
    OnEnterShop.Raise();
}

void ShopManager::CloseShop() {
    Haptic::Selection();
    if (_shop) _shop->SetActive(false);
    // Destroyed objects live until the frame ends, so the buttons can still hear the exit event
    // raised below.
    ClearStuffButtons();
    SwitchCamera(_exitCamera);
    // A button still previewing ends its preview on this event.
    OnExitShop.Raise();
}

void ShopManager::CreateStuffButtons() {
    if (!_shopStuffButton || !_buttonsContent) {
        Log::Error("ShopManager has no stuff button template or buttons content; the shop shows no buttons.");
        return;
    }
    for (const Ref<ShopStuff>& stuff : _shopStuffs) {
        // A stuff at kLastLevel has nothing left to buy and gets no button.
        if (!stuff || stuff->Level() > ShopStuff::kLastLevel - 1) continue;
        ShopStuffButton* button = Instantiate(_shopStuffButton.get(), _buttonsContent.get());
        if (!button) continue;
        // The stuff and the listener are in place before Init runs.
        button->SetShopStuff(stuff.get());
        button->OnClickedButton.Add(this, &ShopManager::OnClickStuffButton);
        button->Init();
    }
}

void ShopManager::ClearStuffButtons() {
    if (!_buttonsContent) return;
    // Counting upwards works because Destroy does not take the children out during the loop.
    for (int i = 0; i < _buttonsContent->childCount(); ++i) Destroy(_buttonsContent->GetChild(i)->sceneObject());
}

// isClick is true when a stuff is chosen and false when the choice is dropped, which brings every
// button back and hides the upgrade button.
void ShopManager::OnClickStuffButton(bool isClick, ShopStuff* shopStuff) {
    Haptic::Selection();
    if (shopStuff) shopStuff->ShowPreview(isClick);
    if (!isClick) {
        ShowUpgradeButton(false);
        if (_buttonsContent)
            for (int i = 0; i < _buttonsContent->childCount(); ++i)
                _buttonsContent->GetChild(i)->sceneObject()->SetActive(true);
        return;
    }
    if (_buttonsContent)
        for (int i = 0; i < _buttonsContent->childCount(); ++i) {
            SceneObject* o = _buttonsContent->GetChild(i)->sceneObject();
            auto* button = o->GetComponent<ShopStuffButton>();
            if (button && button->Stuff() != shopStuff) o->SetActive(false);
        }
    ShowUpgradeButton(true);
    if (!_upgradeButton || !shopStuff) return;
    const int price = PriceFor(shopStuff->Level());
    if (price < 0) Log::Error("ShopManager has no price for an upgrade from level " + std::to_string(shopStuff->Level()) + ".");
    // A balance equal to the price is enough: 250 coins buy a 250 upgrade, 249 do not. Without a
    // price the button is disabled and its label reads "$ 0".
    _upgradeButton->SetInteractable(price >= 0 && Central::GetIncome() >= price);
    if (_upgradeButton->transform().childCount() > 0)
        if (auto* label = _upgradeButton->transform().GetChild(0)->sceneObject()->GetComponent<Text>())
            label->SetText("$ " + std::to_string(price < 0 ? 0 : price));
    // The upgrade button is shared by all stuffs. Without this, one click would also upgrade the
    // stuffs chosen earlier.
    _upgradeButton->onClick.RemoveAllListeners();
    // The listener can outlive the stuff, so it holds a Ref and does nothing once the stuff is
    // gone.
    Ref<ShopStuff> stuff(shopStuff);
    _upgradeButton->onClick.AddListener([this, stuff] {
        if (stuff) OnClickUpgradeButton(stuff.get());
    });
}

void ShopManager::OnClickUpgradeButton(ShopStuff* shopStuff) {
    Haptic::Selection();
    if (!shopStuff) return;
    // The price is read anew at each click and before Upgrade raises the level: from level 1 it is
    // 250, afterwards it would be 500.
    const int price = PriceFor(shopStuff->Level());
    // Upgraded only when the coins were taken: the button's check leaves out
    // spends not yet committed. The spend and the stuff's new level are
    // written in this frame, so they reach the store in one commit.
    if (price < 0 || !Central::SpendIncome(price)) {
        Log::Warning("ShopManager: not enough coins to upgrade the stuff '" + shopStuff->_stuffName + "'.");
        return;
    }
    DanfelHub::PlayCue(DanfelHub::SoundCue::Upgrade);
    if (_shopPlayer) _shopPlayer->SetTrigger(kLookingTrigger);
    shopStuff->Upgrade();
    if (_createdParticle && shopStuff->UpgradeButtonReferance()) {
        Vec3 at = shopStuff->UpgradeButtonReferance()->position();
        // The burst takes only x and z from the reference and plays at height 0: a reference at
        // (2, 1.5, 4) puts it at (2, 0, 4).
        _createdParticle->transform().SetPosition({at.x, 0.f, at.z});
        _createdParticle->Play();
    }
}
