/*
 * Builds the boot screens' UI in layers. Element and Stretch create an object and place its rect,
 * Panel and AddText put a graphic on such an object, and TextButton stacks a Caption on a Panel.
 * Each builder returns what it made, so the caller can go on setting it up.
 */
#include "game/builder_kit/boot_ui.h"

#include "platform/object/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace BootUi {

SceneObject* Element(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    RectTransform* rect = RectTransform::Ensure(o);
    // With both anchors on one point the size delta is the element's full size, whatever the
    // parent measures. A position of {-40, -40} at kTopRight puts the element's top-right corner
    // 40 left of and 40 below the parent's.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

SceneObject* Stretch(const std::string& name, Transform* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    RectTransform* rect = RectTransform::Ensure(o);
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // The anchors span the parent, so the size delta is the difference from the parent's size;
    // zero keeps the two equal when the parent is resized.
    rect->SetSizeDelta({0.f, 0.f});
    rect->SetAnchoredPosition({0.f, 0.f});
    return o;
}

Image* Panel(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, const Color& color) {
    auto* image = Element(name, parent, anchor, position, size)->AddComponent<Image>();
    // The raycast flag is left alone here, unlike in AddText, so a panel that is only decoration
    // has to switch it off itself, as TitleLogo does for its emblem.
    image->SetColor(color);
    return image;
}

namespace {
Text* AddText(SceneObject* o, const std::string& text, int fontSize, const Color& color) {
    auto* label = o->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    // Labels never take the pointer from what lies under them.
    label->SetRaycastTarget(false);
    return label;
}
}  // namespace

Text* Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, const std::string& text,
            int fontSize, const Color& color) {
    return AddText(Element(name, parent, anchor, position, size), text, fontSize, color);
}

Text* Caption(const std::string& name, Transform* parent, const std::string& text, int fontSize, const Color& color) {
    return AddText(Stretch(name, parent), text, fontSize, color);
}

Button* TextButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                   const std::string& caption, const Color& color, int captionSize, const Color& captionColor) {
    Image* image = Panel(name, parent, anchor, position, size, color);
    auto* button = image->sceneObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    // The caption is a child that takes no pointer, so a tap on the words still lands on the
    // button's image.
    Caption(name + " Label", &image->transform(), caption, captionSize, captionColor)->SetFont(kDisplayFont);
    return button;
}

}  // namespace BootUi
