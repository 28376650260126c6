/*
 * Carries taps on one stuff's button to the shop manager as a preview that is either on or off.
 * Init must follow SetShopStuff; it hooks up the tap, the stuff's upgrade event and the shop's
 * exit event. Taps and upgrades share OnClickButton, which flips _isClick and raises
 * OnClickedButton with the new state.
 */
#include "game/economy/shop_stuff_button.h"

#include "game/economy/shop_manager.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

REGISTER_COMPONENT(ShopStuffButton);

void ShopStuffButton::Init() {
    _image.Reset(sceneObject()->GetComponent<Image>());
    _button.Reset(sceneObject()->GetComponent<Button>());
    // The sprite is kept now because a preview replaces it, and ending the preview puts it back.
    if (_image) _firstSprite.Reset(_image->sprite());
    if (_button) _button->onClick.AddListener(this, &ShopStuffButton::OnClickButton);
    if (!shopStuff) {
        Log::Error("ShopStuffButton '" + sceneObject()->name() + "' has no stuff.");
        return;
    }
    shopStuff->OnUpgradedStuff.Add(this, &ShopStuffButton::OnClickButton);
    ShopManager::OnExitShop.Add(this, &ShopStuffButton::CheckButton);
    _subscribed = true;
    _subscribedStuff = shopStuff;
    StartRoutine(SetPosition());
}

void ShopStuffButton::OnClickButton() {
    _isClick = !_isClick;
    // An upgrade from level 2 to 3 arrives here with the preview on. The flip makes it off, and
    // that is raised before the button goes, so the manager can bring back the other buttons.
    if (shopStuff && shopStuff->Level() > ShopStuff::kLastLevel - 1) {
        OnClickedButton.Raise(_isClick, shopStuff.get());
        Unsubscribe();
        Destroy(sceneObject());
        return;
    }
    if (_image) {
        if (_isClick) {
            _image->SetColor(_disableColor);
            _image->SetSprite(_disableSprite.get());
        } else {
            _image->SetColor(Color(1.f, 1.f, 1.f, 1.f));
            _image->SetSprite(_firstSprite.get());
        }
    }
    OnClickedButton.Raise(_isClick, shopStuff.get());
}

void ShopStuffButton::CheckButton() {
    // Only a running preview is flipped; otherwise closing the shop would start one.
    if (_isClick) OnClickButton();
}

void ShopStuffButton::OnDestroy() { Unsubscribe(); }

// Runs both at the last level and from OnDestroy; the flag makes the second call do nothing.
void ShopStuffButton::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (_subscribedStuff) _subscribedStuff->OnUpgradedStuff.Remove(this, &ShopStuffButton::OnClickButton);
    ShopManager::OnExitShop.Remove(this, &ShopStuffButton::CheckButton);
}

Routine ShopStuffButton::SetPosition() {
    // The shop camera is live only once the frame that opened the shop ends.
    co_await EndOfFrame{};
    if (!shopStuff || !shopStuff->UpgradeButtonReferance()) co_return;
    const Camera* camera = Camera::main();
    if (!camera) {
        Log::Error("ShopStuffButton: no main camera; the button stays where it was made.");
        co_return;
    }
    const Vec3 screen = camera->WorldToScreenPoint(shopStuff->UpgradeButtonReferance()->position());
    // A fresh copy's rect has not placed itself yet; placed first, it takes
    // this move as where the button now is instead of undoing it.
    if (auto* rect = sceneObject()->GetComponent<RectTransform>()) rect->Sync();
    // Only x and y come from the screen point; the button keeps its own depth.
    transform().SetPosition(Vec3(screen.x, screen.y, transform().position().z));
}
