/*
 * Builds the part of the tool menu that shows the player's owned colours and stencils. Menu
 * creates two empty rows under the tool menu and one template item of each kind under the parts'
 * templates object, then hands all four to the inventory loader through its references. It also
 * registers the stencil shapes by name in the shared template library and adds the marker for the
 * current choice. The tool menu, the templates object and the stencil template list must already
 * be set in the parts when Menu runs.
 */
#include <string>

#include "game/economy/inventory_ui_loader.h"
#include "game/levels/level_layout.h"
#include "game/levels/level_parts.h"
#include "game/levels/menu_row.h"
#include "game/painting/outline_controller.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene_json.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace LevelBuild {

namespace {

namespace L = LevelLayout;
namespace W = WorkbenchLayout;

// A row of the tool menu that lays the owned items out from its left end.
Transform* Row(const std::string& name, Transform* menu, Vec2 leftEnd) {
    // The width holds four buttons and the three gaps between them, so with 20-unit gaps it is
    // four button sizes plus 60. Adding half of that to the left end gives the row's centre, which
    // keeps the left edge in place if the width changes.
    auto* row = SceneObject::Create(name, menu);
    RectTransform* rect = RectTransform::Ensure(row);
    const float width = 4.f * W::kButtonSize + 3.f * L::kItemSpacing;
    rect->SetSizeDelta({width, W::kButtonSize});
    rect->SetAnchoredPosition({leftEnd.x + width / 2.f, leftEnd.y});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(L::kItemSpacing);
    layout->SetChildAlignment(TextAnchor::MiddleLeft);
    auto* fit = row->AddComponent<MenuRow>();
    // These must match the button size and the layout group's spacing used above, or the two
    // components would work from different measures.
    fit->_itemSize = W::kButtonSize;
    fit->_spacing = L::kItemSpacing;
    return &row->transform();
}

Item::PaintItem* PaintTemplate(WorkbenchParts& parts) {
    Image* image = WorkbenchBuild::ItemImage("Paint Item", &parts.templates->transform(), {0.f, 0.f}, Color::White());
    auto* item = image->sceneObject()->AddComponent<Item::PaintItem>();
    item->_colorImage.Reset(image);
    return item;
}

Item::StencilItem* StencilTemplate(WorkbenchParts& parts) {
    Image* button = WorkbenchBuild::ItemImage("Stencil Item", &parts.templates->transform(), {0.f, 0.f}, Color::White());
    auto* picture = SceneObject::Create("Stencil Picture", &button->transform());
    auto* image = picture->AddComponent<Image>();
    // The picture covers the middle of the button, so it must let taps through to the button
    // beneath.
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
void ShareStencilTemplates(WorkbenchParts& parts) {
    TemplateLibrary& library = TemplateLibrary::Current();
    for (SceneObject* stencil : parts.stencilTemplates) {
        const std::string name = "Stencils/" + stencil->name();
        // This runs for every stencil on each build, while the library entry is added only if its
        // name is not there yet.
        WorkbenchBuild::StencilPicture(stencil->name());
        if (!library.Has(name)) library.Add(name, stencil);
    }
}

// A frame around the chosen colour or size; it follows the choice.
void Outline(WorkbenchParts& parts) {
    auto* frame = SceneObject::Create("Outline", parts.toolMenu);
    auto* image = frame->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetColor(Color(1.f, 1.f, 1.f, 0.f));
    image->rectTransform()->SetSizeDelta({W::kButtonSize + 16.f, W::kButtonSize + 16.f});
    auto* border = SceneObject::Create("Outline Border", &frame->transform())->AddComponent<Image>();
    border->SetRaycastTarget(false);
    border->SetColor(Color(1.f, 0.95f, 0.3f, 1.f));
    border->rectTransform()->SetSizeDelta({W::kButtonSize + 16.f, 8.f});
    // The bar is 8 units high and centred 4 below the button's edge, so it fills the frame's
    // bottom margin exactly.
    border->rectTransform()->SetAnchoredPosition({0.f, -(W::kButtonSize / 2.f + 4.f)});
    frame->SetActive(false);
    // The controller has its own object outside the frame, because the frame starts inactive.
    auto* controller = SceneObject::Create("Outline Controller", &parts.root->transform())->AddComponent<OutlineController>();
    controller->_outline.Reset(&frame->transform());
}

}  // namespace

void Menu(WorkbenchParts& parts) {
    ShareStencilTemplates(parts);
    auto* loader = SceneObject::Create("Inventory UI Loader", &parts.root->transform())->AddComponent<InventoryUiLoader>();
    loader->_colorContent.Reset(Row("Colors", parts.toolMenu, L::kColorRowLeft));
    loader->_stencilContent.Reset(Row("Stencils", parts.toolMenu, L::kStencilRowLeft));
    loader->_paintItem.Reset(PaintTemplate(parts));
    loader->_stencilItem.Reset(StencilTemplate(parts));
    WorkbenchBuild::ToolButtons(parts);
    Outline(parts);
}

}  // namespace LevelBuild
