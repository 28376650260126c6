#pragma once
#include "game/shared/camera_type.h"

class CameraManager;
class MoneySpawner;
class MoneyTextPool;
class SceneObject;
class ShopManager;
class Transform;

// The economy's parts of the map's scene, made from the economy's content
// files: the coin bale that greets the player after a won level, and the
// shop with its set, camera and screen.
namespace EconomyStage {

// The bale template of content/store/coin_bale.json, built once per engine;
// null, with the file's error logged, when the file cannot be read.
SceneObject* CoinBale();
// The pool of rising "$" labels over collected coins.
MoneyTextPool* BuildMoneyTexts();
// The spawner of the coin bale, with the label pool; null when there is no bale.
MoneySpawner* BuildMoney();

// Where the shop's set stands: far from every map, so neither camera sees
// the other's stage.
inline constexpr float kShopX = 0.f;
inline constexpr float kShopZ = -400.f;

// The shop (content/shop/shop.json): its set in a room of its own, hidden
// until the shop opens; its camera, added to `cameras` as the shop stage;
// its screen (back, the floating stuff buttons, the upgrade button with its
// price) under `canvasParent`; the shopkeeper and the upgrade burst. The
// shop goes back to `exitCamera` when it closes. Null, with the file's
// error logged, when the set cannot be read.
ShopManager* BuildShop(CameraManager* cameras, CameraType exitCamera);

}  // namespace EconomyStage
