#include "game/art/art_piece.h"
#include "game/art/hud_art.h"
#include "game/boot/boot_parts.h"
#include "game/boot/boot_ui.h"
#include "game/boot/store_layout.h"
#include "game/economy/store_item_label.h"
#include "game/economy/economy_templates.h"
#include "game/economy/store_button_controller.h"
#include "game/economy/store_screen_opener.h"
#include "game/economy/store_stage.h"
#include "game/economy/store_ui_controller.h"
#include "platform/object/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace BootBuild {

namespace S = StoreLayout;
using namespace BootUi;

namespace {

const Color kBar = Art::kHudPill;
const Color kInk{0.25f, 0.24f, 0.3f, 1.f};
const Color kTab{1.f, 1.f, 1.f, 0.85f};
const Color kHighlight{1.f, 0.72f, 0.3f, 1.f};
const Color kGreen{0.2f, 0.7f, 0.35f, 1.f};
const Color kBlue{0.35f, 0.55f, 0.9f, 1.f};
const Color kBackdrop{0.93f, 0.9f, 0.97f, 1.f};
const Color kBand{0.97f, 0.95f, 0.9f, 1.f};
const Color kPedestal{0.99f, 0.93f, 0.84f, 1.f};
const Quat kNoTurn(1.f, 0.f, 0.f, 0.f);

// The stand in the world: a backdrop behind the item, a round pedestal
// under it and the turntable that carries the display spot.
SceneObject* Stage(Transform* parent, Transform*& turntable, Transform*& shower) {
    SceneObject* stage = SceneObject::Create("Store Stage", parent);
    stage->SetActive(false);
    // The stand's forward is the camera's: the backdrop lies beyond the item.
    Art::Piece(PrimitiveType::Cube, "Store Backdrop", &stage->transform(), {0.f, 0.f, 2.f}, kNoTurn, {30.f, 30.f, 0.05f},
               kBackdrop);
    SceneObject* pedestal = Art::Piece(PrimitiveType::Cylinder, "Store Pedestal", &stage->transform(), {0.f, -1.f, 0.f},
                                       kNoTurn, {1.9f, 0.1f, 1.9f}, kPedestal);
    pedestal->GetComponent<MeshRenderer>()->castShadows = false;
    // The display spot is the item's foot, on the pedestal.
    turntable = &SceneObject::Create("Store Turntable", &stage->transform())->transform();
    turntable->SetLocalPosition({0.f, -0.93f, 0.f});
    shower = &SceneObject::Create("Store Shower", turntable)->transform();
    return stage;
}

Button* Tab(const std::string& name, Transform* panel, float x, const std::string& caption) {
    return TextButton(name, panel, kTopCentre, {x, -S::kTabsFromTop}, S::kTabSize, caption, kTab, 46, kInk);
}

// The highlight under the chosen tab: a clear frame the size of a tab with a
// bar along its bottom edge, so the tab's caption stays readable. It is made
// on the first tab and placed as the tabs are, so "local position zero" on
// any tab covers that tab.
Transform* Outline(Transform* firstTab) {
    Image* frame = Panel("Store Outline", firstTab, kTopCentre, {0.f, 0.f}, S::kTabSize, Color(1.f, 1.f, 1.f, 0.f));
    frame->SetRaycastTarget(false);
    Image* bar = Panel("Store Outline Bar", &frame->transform(), {0.5f, 0.f}, {0.f, 0.f}, {S::kTabSize.x - 40.f, S::kOutlineHeight},
                       kHighlight);
    bar->SetRaycastTarget(false);
    return &frame->transform();
}

}  // namespace

SceneObject* StoreButton(Transform* menu) {
    Button* button = TextButton("Store Button", menu, kTopLeft, {S::kMargin, -S::kStoreButtonFromTop}, S::kStoreButtonSize,
                                "Store", kBar);
    auto* controller = button->sceneObject()->AddComponent<StoreButtonController>();
    button->onClick.AddListener(controller, &StoreButtonController::InvokeEvent);
    return button->sceneObject();
}

StoreUIController* StoreScreen(Transform* canvas) {
    // The holder stays active to open the screen; the screen hides itself
    // as it wakes.
    SceneObject* holder = Stretch("Store", canvas);
    SceneObject* screen = Stretch("Store Screen", &holder->transform());
    auto* store = screen->AddComponent<StoreUIController>();
    auto* stage = screen->AddComponent<StoreStage>();
    holder->AddComponent<StoreScreenOpener>()->_storeUI.Reset(screen);

    SceneObject* panelObject = Stretch("Store Panel", &screen->transform());
    panelObject->SetActive(false);  // the screen shows it as it wakes
    // Clear, but it takes the pointer: nothing behind the store answers a tap.
    panelObject->AddComponent<Image>()->SetColor(Color(1.f, 1.f, 1.f, 0.f));
    Transform* panel = &panelObject->transform();
    // The bands above and below the window where the item stands; they keep
    // whatever the world's own screens show out of the store.
    Panel("Store Top Band", panel, kTopCentre, {0.f, 0.f}, {4000.f, S::kTopBandHeight}, kBand)->SetRaycastTarget(false);
    Panel("Store Bottom Band", panel, kBottomCentre, {0.f, 0.f}, {4000.f, S::kBottomBandHeight}, kBand)->SetRaycastTarget(false);

    store->_backButton.Reset(TextButton("Store Back Button", panel, kTopLeft, {S::kMargin, -S::kMargin}, S::kBackButtonSize,
                                        "Back", kBar));
    // The balance, in the top bar where the main menu shows its own.
    CoinArea(panel);
    Text* title = Label("Store Title", panel, kTopCentre, {0.f, -S::kMargin}, S::kTitleSize, "Store", 72, kInk);
    title->SetFont(kDisplayFont);

    StoreContent brushes, machines;
    brushes.contentButton.Reset(Tab("Brushes Tab", panel, -S::kTabPitch / 2.f, "Brushes"));
    machines.contentButton.Reset(Tab("Tape Machines Tab", panel, S::kTabPitch / 2.f, "Tape Machines"));
    EconomyTemplates::AddStoreContents(*store, std::move(brushes), std::move(machines));
    store->_outline.Reset(Outline(&store->_contents.front().contentButton->transform()));

    store->_previousButton.Reset(TextButton("Store Previous Button", panel, {0.f, 0.5f}, {S::kMargin, -S::kArrowsFromCentre},
                                            S::kArrowSize, "<", kBar, 72));
    store->_nextButton.Reset(TextButton("Store Next Button", panel, {1.f, 0.5f}, {-S::kMargin, -S::kArrowsFromCentre},
                                        S::kArrowSize, ">", kBar, 72));

    Image* lock = Panel("Store Lock", panel, kBottomCentre, {0.f, S::kLockFromBottom}, S::kLockSize, kBar);
    lock->SetRaycastTarget(false);
    Caption("Store Lock Label", &lock->transform(), "Locked", 48, Color(1.f, 1.f, 1.f, 1.f))->SetFont(kDisplayFont);
    store->_lock.Reset(lock->sceneObject());

    // The buy button's first child is its price label.
    const Vec2 actionAt{0.f, S::kActionFromBottom - S::kActionSize.y / 2.f};
    store->_buyButton.Reset(TextButton("Store Buy Button", panel, kBottomCentre, actionAt, S::kActionSize, "$0", kGreen, 60));
    store->_selectButton.Reset(TextButton("Store Select Button", panel, kBottomCentre, actionAt, S::kActionSize, "Select", kBlue, 60));

    // The item's name between its window and the buy button, what it changes under the button.
    Text* name = Label("Store Item Name", panel, kBottomCentre, {0.f, S::kActionFromBottom + 95.f}, {800.f, 70.f}, "", 56, kInk);
    name->SetFont(kDisplayFont);
    Text* blurb = Label("Store Item Blurb", panel, kBottomCentre, {0.f, S::kActionFromBottom - 150.f}, {900.f, 60.f}, "", 36,
                        Color(0.4f, 0.42f, 0.48f, 1.f));
    auto* caption = panel->sceneObject()->AddComponent<StoreItemCaption>();
    caption->_store.Reset(store);
    caption->_name.Reset(name);
    caption->_blurb.Reset(blurb);

    Transform* turntable = nullptr;
    Transform* shower = nullptr;
    stage->_stage.Reset(Stage(canvas->parent(), turntable, shower));
    stage->_turntable.Reset(turntable);
    store->_shower.Reset(shower);
    return store;
}

}  // namespace BootBuild
