#include "game/economy/economy_stage.h"
#include "game/art/burst_presets.h"
#include "game/art/palette.h"

#include "game/art/art_piece.h"
#include "game/art/hud_art.h"
#include "game/art/shop_room_decor.h"
#include "game/builder_kit/boot_ui.h"
#include "game/economy/economy_templates.h"
#include "game/economy/money_spawner.h"
#include "game/economy/money_text_pool.h"
#include "game/economy/shop_manager.h"
#include "game/level/camera_manager.h"
#include "platform/object/scene_object.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/virtual_camera.h"
#include "platform/render/world_text.h"
#include "platform/scene/scene_json.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace EconomyStage {

namespace {

using namespace BootUi;

const Quat kNoTurn(1.f, 0.f, 0.f, 0.f);

// The label that rises over a collected coin, as a pool copies it.
WorldText* MoneyTextTemplate() {
    constexpr const char* kName = "Economy/Money Text";
    TemplateLibrary& library = TemplateLibrary::Current();
    if (!library.Has(kName)) {
        auto* text = library.Add(kName, SceneObject::Create("Money Text"))->AddComponent<WorldText>();
        // Big enough to read from the map's camera, over the character's head.
        text->fontSize = 64.f;
        text->characterSize = 0.045f;
        text->color = Art::Palette::kLabelGold;
    }
    return library.Get(kName)->GetComponent<WorldText>();
}

// A short golden burst where an upgraded stuff stands.
SceneObject* UpgradeBurst() {
    constexpr const char* kName = "Economy/Upgrade Burst";
    TemplateLibrary& library = TemplateLibrary::Current();
    if (library.Has(kName)) return library.Get(kName);
    SceneObject* o = library.Add(kName, SceneObject::Create("Upgrade Burst"));
    auto* p = o->AddComponent<ParticleSystem>();
    BurstPresets::Apply(BurstPresets::kUpgrade, *p);
    o->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(Art::ArtMaterial("Upgrade Burst", Art::Palette::kGold));
    return o;
}

// The shop's room: a warm floor and two walls behind the stuffs.
void Room(Transform* set) {
    Art::Piece(PrimitiveType::Cube, "Shop Floor", set, {0.f, -0.05f, 0.f}, kNoTurn, {12.f, 0.1f, 14.f},
               Art::Palette::kFloor);
    Art::Piece(PrimitiveType::Cube, "Shop Back Wall", set, {0.f, 5.f, 4.6f}, kNoTurn, {12.f, 10.f, 0.2f},
               Color(0.98f, 0.93f, 0.88f, 1.f));
    Art::Piece(PrimitiveType::Cube, "Shop Skirting", set, {0.f, 0.12f, 4.45f}, kNoTurn, {12.f, 0.24f, 0.1f},
               Art::Palette::kSkirting);
    for (float x : {-6.f, 6.f})
        Art::Piece(PrimitiveType::Cube, "Shop Side Wall", set, {x, 5.f, 0.f}, kNoTurn, {0.2f, 10.f, 14.f},
                   Art::Palette::kSideWall);
    Art::FurnishShopWall(set);
    for (MeshRenderer* r : set->sceneObject()->GetComponentsInChildren<MeshRenderer>(true)) r->castShadows = false;
}

// The floating button over a stuff: a round gold badge with an arrow up.
ShopStuffButton* StuffButtonTemplate() {
    constexpr const char* kName = "Economy/Shop Stuff Button";
    TemplateLibrary& library = TemplateLibrary::Current();
    if (library.Has(kName)) return library.Get(kName)->GetComponent<ShopStuffButton>();
    SceneObject* root = library.Add(kName, Element("Shop Stuff Button", nullptr, kCentre, {0.f, 0.f}, {100.f, 100.f}));
    // The button is placed at the foot of its stuff; its picture floats
    // above that point, clear of the stuff's look.
    RectTransform::Ensure(root)->SetPivot({0.5f, -0.6f});
    auto* image = root->AddComponent<Image>();
    auto* button = root->AddComponent<Button>();
    button->SetTargetGraphic(image);
    Caption("Shop Stuff Button Label", &root->transform(), "+", 64, Art::Palette::kInk)->SetFont(kDisplayFont);
    image->SetColor(Color(1.f, 1.f, 1.f, 1.f));
    auto* stuffButton = root->AddComponent<ShopStuffButton>();
    stuffButton->_disableColor = Art::Palette::kGold;
    return stuffButton;
}

}  // namespace

SceneObject* CoinBale() {
    constexpr const char* kName = "Economy/Money Bale";
    TemplateLibrary& library = TemplateLibrary::Current();
    if (library.Has(kName)) return library.Get(kName);
    auto file = CoinBaleFileReader::Load();
    return file ? EconomyTemplates::BuildCoinBale(*file) : nullptr;  // an error is logged with the file and the field
}

MoneyTextPool* BuildMoneyTexts() {
    SceneObject* poolObject = SceneObject::Create("Money Texts");
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<MoneyTextPool>();
    pool->_objectToPool.Reset(MoneyTextTemplate());
    poolObject->SetActive(true);
    return pool;
}

MoneySpawner* BuildMoney() {
    SceneObject* bale = CoinBale();
    if (!bale) return nullptr;
    BuildMoneyTexts();
    SceneObject* spawnerObject = SceneObject::Create("Money Spawner");
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<MoneySpawner>();
    spawner->_moneyBaleTemplate.Reset(bale);
    spawnerObject->SetActive(true);
    return spawner;
}

ShopManager* BuildShop(CameraManager* cameras, CameraType exitCamera) {
    auto file = ShopFileReader::Load();
    if (!file) return nullptr;  // logged with the file and the field

    SceneObject* shop = SceneObject::Create("Shop Stage");
    shop->SetActive(false);
    shop->transform().SetPosition({kShopX, 0.f, kShopZ});

    // The set with its room and its camera, which looks at the stuffs from
    // the front and a little above.
    EconomyTemplates::ShopSet set = EconomyTemplates::BuildShopSet(*file, &shop->transform());
    Room(&set.root->transform());
    auto* cameraObject = SceneObject::Create("Shop Camera", &shop->transform());
    cameraObject->transform().SetLocalPosition({0.f, 9.f, -9.5f});
    cameraObject->transform().SetLocalEulerAngles({40.f, 0.f, 0.f});
    auto* camera = cameraObject->AddComponent<VirtualCamera>();
    camera->Priority = 0;
    camera->fieldOfView = 55.f;
    if (cameras) cameras->AddCamera(camera, CameraType::ShopCamera);

    // The screen: the stuffs' buttons float over the set; back and upgrade
    // lie at the edges, clear of the main menu's coins.
    auto* canvasObject = SceneObject::Create("Shop Canvas", &shop->transform());
    canvasObject->AddComponent<Canvas>()->SetSortingOrder(5);
    Transform* canvas = &canvasObject->transform();
    // Clear, but it takes the pointer: a drag in the shop moves no character.
    Stretch("Shop Blocker", canvas)->AddComponent<Image>()->SetColor(Color(1.f, 1.f, 1.f, 0.f));
    SceneObject* buttons = Stretch("Shop Buttons", canvas);
    Button* back = TextButton("Shop Back Button", canvas, kTopLeft, {40.f, -40.f}, {220.f, 110.f}, "Back", Art::Palette::kHudPill);
    Label("Shop Title", canvas, kTopCentre, {0.f, -40.f}, {300.f, 110.f}, "Shop", 72, Art::Palette::kInk)->SetFont(kDisplayFont);
    Button* upgrade = TextButton("Shop Upgrade Button", canvas, kBottomCentre, {0.f, 250.f}, {520.f, 160.f}, "$ 0", Art::Palette::kGreen, 60);

    auto* managerObject = SceneObject::Create("Shop Manager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<ShopManager>();
    manager->_shop.Reset(shop);
    manager->_shopStuffButton.Reset(StuffButtonTemplate());
    manager->_buttonsContent.Reset(&buttons->transform());
    manager->_upgradeParticle.Reset(UpgradeBurst());
    manager->_priceList = file->prices;
    for (ShopStuff* stuff : set.stuffs) manager->_shopStuffs.emplace_back(stuff);
    manager->_upgradeButton.Reset(upgrade);
    manager->_backButton.Reset(back);
    if (set.character) manager->_shopPlayer.Reset(set.character->GetComponent<Animator>());
    manager->_exitCamera = exitCamera;
    managerObject->SetActive(true);
    return manager;
}

}  // namespace EconomyStage
