#pragma once
#include <vector>

#include "game/economy/shop_stuff.h"
#include "game/economy/shop_stuff_button.h"
#include "game/shared/camera_type.h"
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"

// The shop of house stuffs: a set of pieces the player upgrades with
// coins. Open, it shows a button over each stuff that can still be
// upgraded; a tapped button previews the next look and shows the upgrade
// button with its price.
class ShopManager : public Component {
public:
    static constexpr const char* kLookingTrigger = "Looking";

    static inline Event<> OnEnterShop;
    static inline Event<> OnExitShop;

    Ref<ShopStuffButton> _shopStuffButton;
    Ref<Transform> _buttonsContent;
    Ref<SceneObject> _upgradeParticle;
    std::vector<int> _priceList;
    std::vector<Ref<ShopStuff>> _shopStuffs;
    Ref<Button> _upgradeButton;
    Ref<Button> _backButton;
    Ref<SceneObject> _shop;
    Ref<Animator> _shopPlayer;
    // The stage the camera goes back to when the shop closes: the finished
    // room of a level's start screen, or the character on the map.
    CameraType _exitCamera = CameraType::FinishCamera;
    FIELDS(_shopStuffButton, _buttonsContent, _upgradeParticle, _priceList, _shopStuffs, _upgradeButton, _backButton,
           _shop, _shopPlayer, _exitCamera)

    ParticleSystem* CreatedParticle() const { return _createdParticle.get(); }
    // The price of the next upgrade of a stuff at this level; -1 when there is none.
    int PriceFor(int level) const;

    void OpenShop();
    void CloseShop();
    void CreateStuffButtons();
    void ClearStuffButtons();
    void OnClickStuffButton(bool isClick, ShopStuff* shopStuff);
    void OnClickUpgradeButton(ShopStuff* shopStuff);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ShowUpgradeButton(bool shown);

    Ref<ParticleSystem> _createdParticle;
};
