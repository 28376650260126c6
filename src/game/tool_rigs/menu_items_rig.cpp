/*
 * Fills the tool menu with colours, sizes, the tape button and up to two stencils. Each button
 * starts in ItemImage, which makes a square image that can be pressed, and then receives the
 * component that holds its value. The tool menu and the stencil templates must already be in the
 * parts when MenuItems runs. Stencil pictures are drawn from an outline chosen by name and shared
 * through the asset library.
 */
#include "game/builder_kit/boot_ui.h"
#include "game/ui/density_item.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "game/ui/tape_item.h"
#include "game/tool_rigs/stencil_shapes.h"
#include "game/tool_rigs/rig_layout.h"
#include "game/tool_rigs/rig_parts.h"
#include "platform/object/asset.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"

namespace ToolRigs {

namespace L = RigLayout;

Image* ItemImage(const std::string& name, Transform* parent, Vec2 centre, const Color& color) {
    auto* o = SceneObject::Create(name, parent);
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    image->rectTransform()->SetSizeDelta({L::kButtonSize, L::kButtonSize});
    image->rectTransform()->SetAnchoredPosition(centre);
    o->AddComponent<Button>()->SetTargetGraphic(image);
    // Callers reach the new object through this image to add a caption or an item component.
    return image;
}

namespace {

void Caption(Image* on, const std::string& text) {
    BootUi::Caption(on->sceneObject()->name() + " Label", &on->transform(), text, 36, Color(0.196f, 0.196f, 0.196f, 1.f));
}

// Looks the sprite up by key before drawing, so later calls for the same name share one picture.
// "Heart Stencil" is kept under "Workbench/Heart Stencil Picture", and its texture under that key
// with " Texture" added.
Sprite* Picture(const std::string& name) {
    AssetLibrary& assets = AssetLibrary::Current();
    const std::string key = "Workbench/" + name + " Picture";
    if (auto* existing = assets.Find<Sprite>(key)) return existing;
    auto* texture = assets.Create<Texture>(key + " Texture", 64, 64);
    StencilShapes::DrawShape(*texture, StencilShapeRim(name, 0.45f));
    return assets.Create<Sprite>(key, texture, Vec4(0.f, 0.f, 64.f, 64.f));
}

}  // namespace

StencilShapes::Rim StencilShapeRim(const std::string& stencilName, float radius) {
    // With both radii equal, the star's points and notches lie at one distance from the centre, so
    // its rim comes out round.
    if (stencilName == "Circle Stencil") return StencilShapes::StarRim(24, radius, radius);
    if (stencilName == "Heart Stencil") return StencilShapes::HeartRim(radius);
    if (stencilName == "Flower Stencil") return StencilShapes::FlowerRim(5, radius, radius * 0.55f);
    // Any name not matched above also ends here. For a radius of 0.45 the inner radius is 0.2025.
    return StencilShapes::StarRim(5, radius, radius * 0.45f);  // the star, the first stencil
}

Sprite* StencilPicture(const std::string& stencilName) { return Picture(stencilName); }

// The colours, sizes, tape button and stencils are at fixed places so input
// scripts can tap them (the menu places in the layout).
void MenuItems(RigParts& parts) {
    Transform* menu = parts.toolMenu;

    const Color colors[] = {{0.9f, 0.2f, 0.2f, 1.f}, {0.98f, 0.8f, 0.15f, 1.f}, {0.2f, 0.45f, 0.9f, 1.f},
                            {0.25f, 0.75f, 0.35f, 1.f}};
    const char* colorNames[] = {"Red", "Yellow", "Blue", "Green"};
    // Colours, names and menu places are matched by index, so the three arrays must keep the same
    // order: index 2 gives "Blue Paint" at x = -220.
    for (int i = 0; i < 4; ++i) {
        Image* image = ItemImage(std::string(colorNames[i]) + " Paint", menu, L::kMenuColors[i], colors[i]);
        auto* item = image->sceneObject()->AddComponent<Item::PaintItem>();
        item->_color = colors[i];
        item->_colorImage.Reset(image);
    }

    ToolButtons(parts);

    // The layout has two stencil places, so the limit keeps the index in range; a third template
    // gets no button.
    for (size_t i = 0; i < parts.stencilTemplates.size() && i < 2; ++i) {
        SceneObject* stencilTemplate = parts.stencilTemplates[i];
        Image* button = ItemImage(stencilTemplate->name() + " Item", menu, L::kMenuStencils[i], Color::White());
        auto* picture = SceneObject::Create(stencilTemplate->name() + " Picture", &button->transform());
        auto* image = picture->AddComponent<Image>();
        // The picture lies over the button, so it must let presses through to the image below.
        image->SetRaycastTarget(false);
        image->SetColor(Color(0.3f, 0.3f, 0.35f, 1.f));
        image->rectTransform()->SetSizeDelta({L::kButtonSize * 0.8f, L::kButtonSize * 0.8f});
        auto* item = button->sceneObject()->AddComponent<Item::StencilItem>();
        item->_image.Reset(image);
        item->SetStencilSprite(StencilPicture(stencilTemplate->name()));
        item->SetStencil(stencilTemplate);
    }
}

void ToolButtons(RigParts& parts) {
    SizeButtons(parts.toolMenu, L::kMenuSizes);
    // False builds the button with _isActive true, so its first firing switches it off.
    TapeButton(parts.toolMenu, false);
}

// The span's fixed length of three lets the compiler reject an array of another size, which keeps
// centres[i] in range.
void SizeButtons(Transform* parent, std::span<const Vec2, 3> centres) {
    const float thicknesses[] = {0.05f, 0.1f, 0.15f};
    const char* sizeNames[] = {"S", "M", "L"};
    for (int i = 0; i < 3; ++i) {
        Image* image = ItemImage(std::string("Size ") + sizeNames[i], parent, centres[i], Color::White());
        Caption(image, sizeNames[i]);
        // S carries 0.05, the thickness the brush is built with.
        image->sceneObject()->AddComponent<Item::DensityItem>()->_thickness = thicknesses[i];
    }
}

void TapeButton(Transform* menu, bool opensTaping) {
    // The tape button fires once when it is first shown and so flips its
    // state. Either way it is built pressed onto its shadow: built off, its
    // first firing turns it on, a press that is already down; built on, that
    // firing raises it and leaves the player painting.
    const Vec2 shadowOffset{6.f, -6.f};
    // The place (420, -870) plus the offset gives (426, -876), exactly where the shadow would fall
    // from the raised button. The disabled shadow below completes the pressed look.
    Image* tape = ItemImage("Tape Button", menu, L::kMenuTape + shadowOffset, Color(0.95f, 0.85f, 0.55f, 1.f));
    Caption(tape, "Tape");
    auto* shadow = tape->sceneObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance(shadowOffset);
    shadow->SetEnabled(false);
    tape->sceneObject()->AddComponent<Item::TapeItem>()->_isActive = !opensTaping;
}

}  // namespace ToolRigs
