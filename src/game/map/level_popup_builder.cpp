#include "game/map/level_popup_builder.h"
#include "game/art/palette.h"

#include "game/art/hud_art.h"
#include "game/builder_kit/boot_ui.h"
#include "game/boot/panel_fit.h"
#include "game/map/level_popup_controller.h"
#include "game/map/level_popup_title.h"
#include "game/map/map_builder.h"
#include "game/map/paint_bucket_panel_ui.h"
#include "game/map/stencil_panel_ui.h"
#include "game/tool_rigs/rig_layout.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene_json.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace {

using namespace BootUi;

const Vec2 kCardSize{880.f, 1240.f};
// The picture is the wall's scored block: shown at the wall's own aspect
// (2:3, tall), as high as the card's picture area, so hearts and stars keep
// their shapes. Clear of the back button in the corner.
constexpr float kPictureHeight = 480.f;
Vec2 PictureSize() {
    const Vec2 wall = RigLayout::kWallSize;
    return {kPictureHeight * wall.x / wall.y, kPictureHeight};
}
const Vec2 kRowSize{760.f, 190.f};
const Vec2 kItemSize{170.f, 170.f};

// One row template per kind of item, kept out of the scene.
RequiredItemUI* BucketRow() {
    const char* name = "Map/Popup/BucketRow";
    auto& templates = TemplateLibrary::Current();
    if (templates.Has(name)) return templates.Get(name)->GetComponent<PaintBucketPanelUI>();
    SceneObject* row = templates.Add(name, Element("Bucket Row", nullptr, kCentre, {0.f, 0.f}, kItemSize));
    row->AddComponent<Image>()->SetColor(Art::Palette::kPopupFrame);
    auto* ui = row->AddComponent<PaintBucketPanelUI>();
    Image* paint = Panel("Paint", &row->transform(), kCentre, {0.f, 0.f}, {120.f, 120.f}, Color::White());
    paint->SetSprite(MapBuilder::DiscSprite(false));
    paint->SetRaycastTarget(false);
    ui->_bucketPaintImage.Reset(paint);
    return ui;
}

RequiredItemUI* StencilRow() {
    const char* name = "Map/Popup/StencilRow";
    auto& templates = TemplateLibrary::Current();
    if (templates.Has(name)) return templates.Get(name)->GetComponent<StencilPanelUI>();
    SceneObject* row = templates.Add(name, Element("Stencil Row", nullptr, kCentre, {0.f, 0.f}, kItemSize));
    row->AddComponent<Image>()->SetColor(Art::Palette::kPopupFrame);
    auto* ui = row->AddComponent<StencilPanelUI>();
    Image* picture = Panel("Stencil", &row->transform(), kCentre, {0.f, 0.f}, {130.f, 130.f}, Art::Palette::kInk);
    picture->SetRaycastTarget(false);
    ui->_stencilImage.Reset(picture);
    return ui;
}

}  // namespace

LevelPopupController* BuildLevelPopup(Transform* canvas, SceneObject* inGameUI) {
    SceneObject* ui = Stretch("Level Popup UI", canvas);
    ui->SetActive(false);
    auto* popup = ui->AddComponent<LevelPopupController>();

    SceneObject* root = Stretch("Level Popup", &ui->transform());
    root->AddComponent<Image>()->SetColor(Art::Palette::kPopupShade);  // takes the pointer off the map while open
    Image* card = Panel("Card", &root->transform(), kCentre, {0.f, 0.f}, kCardSize, Art::Palette::kPopupCard);
    FitToScreen(card->sceneObject(), false);
    Transform* c = &card->transform();

    Image* frame = Panel("Picture Frame", c, kTopCentre, {0.f, -95.f}, PictureSize() + Vec2(30.f), Art::Palette::kPopupFrame);
    frame->SetRaycastTarget(false);
    Image* picture = Panel("Picture", c, kTopCentre, {0.f, -110.f}, PictureSize(), Color::White());
    picture->SetRaycastTarget(false);
    // What the level is, above its picture, clear of the back button.
    Text* title = Label("Level Title", c, kTopLeft, {45.f, -12.f}, {560.f, 80.f}, "", 56, Art::Palette::kInk);
    title->SetAlignment(TextAnchor::MiddleLeft);
    title->SetFont(kDisplayFont);
    title->SetRaycastTarget(false);
    ui->AddComponent<LevelPopupTitle>()->_title.Reset(title);
    // The earning is what the level pays, not a price: captioned so.
    Text* reward = Label("Reward Caption", c, kTopCentre, {-165.f, -720.f}, {220.f, 110.f}, "Reward", 48, Art::Palette::kPopupCaption);
    reward->SetAlignment(TextAnchor::MiddleRight);
    reward->SetRaycastTarget(false);
    Text* earning = Label("Earning", c, kTopCentre, {125.f, -720.f}, {330.f, 110.f}, "$0", 80, Art::Palette::kPopupReward);
    earning->SetAlignment(TextAnchor::MiddleLeft);
    // The level's own name ("Chevrons") between its picture and its reward.
    Text* name = Label("Level Name", c, kTopCentre, {0.f, -615.f}, {820.f, 90.f}, "", 50, Art::Palette::kInk);
    name->SetRaycastTarget(false);

    SceneObject* scroll = Element("Items", c, kTopCentre, {0.f, -850.f}, kRowSize);
    auto* view = scroll->AddComponent<ScrollView>();
    view->SetHorizontal(true);
    view->SetVertical(false);
    SceneObject* content = Element("Content", &scroll->transform(), {0.f, 0.5f}, {0.f, 0.f}, kRowSize);
    auto* layout = content->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(20.f);
    view->SetContent(RectTransform::Ensure(content));

    Button* start = TextButton("Start Button", c, kBottomCentre, {0.f, 50.f}, {560.f, 150.f}, "START", Art::Palette::kPopupStart, 64);
    Button* back = TextButton("Back Button", c, kTopRight, {-25.f, -25.f}, {110.f, 110.f}, "X", Art::Palette::kPopupBack, 56);

    // Rests on the lower right of the row's first item, inside the row's
    // band: the start button begins right under the row, and a hand hanging
    // below the row would sit on its top edge.
    Image* hand = Panel("Hand", c, kTopCentre, {-215.f, -935.f}, {75.f, 100.f}, Color::White());
    hand->SetSprite(Art::PointingHandSprite());
    hand->SetRaycastTarget(false);
    hand->sceneObject()->SetActive(false);

    popup->_levelPopup.Reset(root);
    popup->_levelImage.Reset(picture);
    popup->_earningText.Reset(earning);
    popup->_levelNameText.Reset(name);
    popup->_startButton.Reset(start);
    popup->_backButton.Reset(back);
    popup->_inGameUI.Reset(inGameUI);
    popup->_requiredItemUIs = {BucketRow(), StencilRow()};
    popup->_scrollViewContent.Reset(&content->transform());
    popup->_scrollRect.Reset(view);
    popup->_hand.Reset(&hand->transform());
    ui->SetActive(true);
    return popup;
}
