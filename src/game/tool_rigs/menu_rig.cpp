#include "game/art/text_outline.h"
#include "game/builder_kit/boot_ui.h"
#include "game/tool_rigs/rig_layout.h"
#include "game/tool_rigs/rig_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ToolRigs {

namespace L = RigLayout;

namespace {

Image* Panel(const std::string& name, Transform* parent, Vec2 centre, Vec2 size, const Color& color) {
    return BootUi::Panel(name, parent, BootUi::kCentre, centre, size, color);
}

Button* TextButton(const std::string& name, Transform* parent, Vec2 centre, const std::string& caption) {
    return BootUi::TextButton(name, parent, BootUi::kCentre, centre, {150.f, L::kButtonSize},
                              caption, Color(0.98f, 0.98f, 0.98f, 1.f), 34, Color(0.2f, 0.2f, 0.2f, 1.f));
}

// A filled image that shows a tool's start timer; hidden until a tool is
// held, and with no track of its own, so nothing of it shows in between.
Image* LoadingBar(const std::string& name, Transform* parent, Vec2 centre) {
    Image* bar = Panel(name, parent, centre, {420.f, 36.f}, Color(1.f, 0.8f, 0.2f, 1.f));
    bar->SetRaycastTarget(false);
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.f);
    bar->sceneObject()->SetActive(false);
    return bar;
}

}  // namespace

void Menu(RigParts& parts) {
    auto* canvasObject = SceneObject::Create("Canvas", &parts.root->transform());
    parts.canvas = canvasObject->AddComponent<Canvas>();
    // The canvas is always 1080 units wide, so the menu's row of buttons
    // fits a narrow phone as it fits the reference; tall and short screens
    // differ only in height, which the layout takes from the edges.
    parts.canvas->_matchWidthOrHeight = 0.f;
    Transform* canvas = &canvasObject->transform();
    // The menu, its buttons and the tools' timers keep their distance from
    // the screen's bottom edge: a reference-sized area standing on it.
    SceneObject* menuArea = BootUi::Element("Menu Area", canvas, BootUi::kBottomCentre, {0.f, 0.f},
                                            {L::kReferenceCanvas.x, L::kReferenceCanvas.y});
    Transform* area = &menuArea->transform();

    // The tool menu holds its strip and (once MenuItems has run) its items,
    // so a level hides them all at once when the wall is done. The strip
    // takes the pointer, so a press on the menu never grabs a tool.
    SceneObject* toolMenu = SceneObject::Create("Tool Menu", area);
    RectTransform* menuRect = RectTransform::Ensure(toolMenu);
    menuRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    menuRect->SetSizeDelta({0.f, 0.f});
    parts.toolMenu = &toolMenu->transform();
    Panel("Tool Menu Strip", parts.toolMenu, {0.f, -810.f}, {1080.f, 300.f}, Color(0.25f, 0.25f, 0.3f, 0.85f));

    parts.undoButton = TextButton("Undo Button", area, L::kMenuUndo, "Undo");
    parts.doneButton = TextButton("Done Button", area, L::kMenuDone, "Done");
    if (parts.setup.ripButton) parts.ripButton = TextButton("Rip Button", area, L::kMenuRip, "Rip");

    parts.brushLoadingBar = LoadingBar("Brush Loading Bar", area, L::kBrushLoadingBar);
    parts.tapeLoadingBar = LoadingBar("Tape Loading Bar", area, L::kTapeLoadingBar);

    parts.feedbackLabel = BootUi::Caption("Feedback Label", canvas, "", 72, Color::Green());
    parts.feedbackLabel->SetFont(BootUi::kDisplayFont);
    // The message keeps its pure green or red; a dark ring lets either read on any wall.
    Art::AddOutline(parts.feedbackLabel->sceneObject(), Color(0.16f, 0.14f, 0.22f, 1.f), 4.f);
    // Its own band under the top bar: clear of the title, the coins and the
    // reference picture, room above it for the message to float.
    parts.feedbackLabel->rectTransform()->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    parts.feedbackLabel->rectTransform()->SetPivot({0.5f, 1.f});
    parts.feedbackLabel->rectTransform()->SetSizeDelta(L::kFeedbackBandSize);
    parts.feedbackLabel->rectTransform()->SetAnchoredPosition({0.f, -L::kFeedbackBandFromTop});
}

}  // namespace ToolRigs
