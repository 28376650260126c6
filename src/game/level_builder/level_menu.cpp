#include <string>

#include "game/builder_kit/boot_ui.h"
#include "game/economy/inventory_ui_loader.h"
#include "game/level_builder/level_layout.h"
#include "game/level_builder/level_parts.h"
#include "game/level_builder/menu_row.h"
#include "game/painting/outline_controller.h"
#include "game/ui/content_controller.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "game/ui/tab_controller.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene_json.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace LevelBuild {

namespace {

namespace L = LevelLayout;
namespace W = RigLayout;

// The window the chosen tab's row scrolls in. It shows (and clips to) the
// row's width, and from the strip's bottom to its top, so the tutorial hand
// can point down at an item from above it.
ScrollView* ItemWindow(Transform* menu) {
    const float bottom = L::kItemRowY - L::kItemWindowBelowRow, top = L::kItemWindowTop;
    SceneObject* window = BootUi::Element("Item Window", menu, BootUi::kCentre, {L::kItemWindowX, (bottom + top) / 2.f},
                                          {L::kItemWindowWidth, top - bottom});
    auto* scroll = window->AddComponent<ScrollView>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    return scroll;
}

// One tab's row of items along the window's bottom, from its left end, as
// tall as the window (so it only ever scrolls sideways), hidden until its
// tab is chosen.
Transform* Content(const std::string& name, ScrollView* window) {
    auto* row = SceneObject::Create(name, &window->transform());
    RectTransform* rect = RectTransform::Ensure(row);
    rect->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    rect->SetPivot({0.f, 0.5f});
    rect->SetSizeDelta({0.f, 0.f});
    rect->SetAnchoredPosition({0.f, 0.f});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(L::kItemSpacing);
    layout->SetChildAlignment(TextAnchor::LowerLeft);
    RectOffset padding;
    padding.bottom = L::kItemWindowBelowRow - W::kButtonSize / 2.f;
    layout->SetPadding(padding);
    row->AddComponent<MenuRow>()->_spacing = L::kItemSpacing;
    row->AddComponent<ContentController>();
    row->SetActive(false);
    return &row->transform();
}

Transform* Tab(const std::string& name, const std::string& caption, Transform* bar) {
    Button* button = BootUi::TextButton(name, bar, BootUi::kCentre, {0.f, 0.f}, L::kTabSize, caption,
                                        Color(0.96f, 0.93f, 0.99f, 1.f), 32, Color(0.2f, 0.2f, 0.25f, 1.f));
    return &button->transform();
}

Item::PaintItem* PaintTemplate(RigParts& parts) {
    Image* image = ToolRigs::ItemImage("Paint Item", &parts.templates->transform(), {0.f, 0.f}, Color::White());
    auto* item = image->sceneObject()->AddComponent<Item::PaintItem>();
    item->_colorImage.Reset(image);
    return item;
}

Item::StencilItem* StencilTemplate(RigParts& parts) {
    Image* button = ToolRigs::ItemImage("Stencil Item", &parts.templates->transform(), {0.f, 0.f}, Color::White());
    auto* picture = SceneObject::Create("Stencil Picture", &button->transform());
    auto* image = picture->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetColor(Color(0.3f, 0.3f, 0.35f, 1.f));
    image->rectTransform()->SetSizeDelta({W::kButtonSize * 0.8f, W::kButtonSize * 0.8f});
    auto* item = button->sceneObject()->AddComponent<Item::StencilItem>();
    item->_image.Reset(image);
    return item;
}

// The stencil shapes are kept in the template library under stable names,
// so a stencil the player owns is found again at the next start from the
// stored inventory; the first level built puts them there.
void ShareStencilTemplates(RigParts& parts) {
    TemplateLibrary& library = TemplateLibrary::Current();
    for (SceneObject* stencil : parts.stencilTemplates) {
        const std::string name = "Stencils/" + stencil->name();
        ToolRigs::StencilPicture(stencil->name());
        if (!library.Has(name)) library.Add(name, stencil);
    }
}

// A frame around the chosen colour or size; it follows the choice.
void Outline(RigParts& parts) {
    auto* frame = SceneObject::Create("Outline", parts.toolMenu);
    auto* image = frame->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetColor(Color(1.f, 1.f, 1.f, 0.f));
    image->rectTransform()->SetSizeDelta({W::kButtonSize + 16.f, W::kButtonSize + 16.f});
    auto* border = SceneObject::Create("Outline Border", &frame->transform())->AddComponent<Image>();
    border->SetRaycastTarget(false);
    border->SetColor(Color(1.f, 0.95f, 0.3f, 1.f));
    border->rectTransform()->SetSizeDelta({W::kButtonSize + 16.f, 8.f});
    border->rectTransform()->SetAnchoredPosition({0.f, -(W::kButtonSize / 2.f + 4.f)});
    frame->SetActive(false);
    auto* controller = SceneObject::Create("Outline Controller", &parts.root->transform())->AddComponent<OutlineController>();
    controller->_outline.Reset(&frame->transform());
}

}  // namespace

LevelMenu Menu(RigParts& parts) {
    ShareStencilTemplates(parts);
    Transform* menu = parts.toolMenu;
    LevelMenu built;

    ScrollView* window = ItemWindow(menu);
    built.paintContent = Content("Paint Content", window);
    built.sizeContent = Content("Size Content", window);
    built.stencilContent = Content(ContentController::kStencilContent, window);
    const Vec2 noCentres[3]{};  // the row lays its items out
    ToolRigs::SizeButtons(built.sizeContent, noCentres);
    built.largeSize = built.sizeContent->GetChild(2);
    window->SetContent(built.paintContent->sceneObject()->GetComponent<RectTransform>());

    // The bar's layout places the tabs once they are checked against what
    // the player owns; the chosen one then stands above the others.
    SceneObject* bar = BootUi::Element("Tab Bar", menu, BootUi::kCentre, L::kTabBarCentre, L::kTabBarSize);
    auto* barLayout = bar->AddComponent<HorizontalLayoutGroup>();
    barLayout->SetSpacing(L::kTabSpacing);
    barLayout->SetChildAlignment(TextAnchor::MiddleLeft);
    built.paintTab = Tab("Paint Tab", "Paint", &bar->transform());
    built.sizeTab = Tab("Size Tab", "Size", &bar->transform());
    built.stencilTab = Tab("Stencil Tab", "Stencils", &bar->transform());
    barLayout->Arrange();

    // On the level's root, not on the menu: the menu is hidden on the
    // level-start screen, when the inventory fills it and the bar is checked.
    auto* tabs = SceneObject::Create("Tab Controller", &parts.root->transform())->AddComponent<TabController>();
    tabs->_downAmount = L::kTabRaise;
    tabs->_layoutGroup.Reset(barLayout);
    tabs->_scrollRect.Reset(window);
    for (auto [tab, content] : {std::pair{built.paintTab, built.paintContent}, std::pair{built.sizeTab, built.sizeContent},
                                std::pair{built.stencilTab, built.stencilContent}})
        tabs->_tabs.push_back(TabData{Ref<Transform>(tab), Ref<SceneObject>(content->sceneObject())});

    auto* loader = SceneObject::Create("Inventory UI Loader", &parts.root->transform())->AddComponent<InventoryUiLoader>();
    loader->_colorContent.Reset(built.paintContent);
    loader->_stencilContent.Reset(built.stencilContent);
    loader->_paintItem.Reset(PaintTemplate(parts));
    loader->_stencilItem.Reset(StencilTemplate(parts));
    // A wall is masked before it is painted: the level opens in taping.
    ToolRigs::TapeButton(menu, true);
    // The undo and done buttons belong to the tool menu: hidden with it on
    // the level-start screen.
    parts.undoButton->transform().SetParent(menu, false);
    parts.doneButton->transform().SetParent(menu, false);
    Outline(parts);
    // Hidden from the start, not only from the first frame: the tape button
    // fires each time it is shown, and must do so once, as gameplay starts,
    // whether the level is loaded as a scene or copied from a zone's template.
    menu->sceneObject()->SetActive(false);
    return built;
}

}  // namespace LevelBuild
