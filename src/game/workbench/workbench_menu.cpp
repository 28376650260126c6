#include "game/boot/boot_ui.h"
#include "game/workbench/workbench_layout.h"
#include "game/workbench/workbench_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace WorkbenchBuild {

namespace L = WorkbenchLayout;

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

void Menu(WorkbenchParts& parts) {
    auto* canvasObject = SceneObject::Create("Canvas", &parts.root->transform());
    parts.canvas = canvasObject->AddComponent<Canvas>();
    Transform* canvas = &canvasObject->transform();

    // The tool menu holds its strip and (once MenuItems has run) its items,
    // so a level hides them all at once when the wall is done. The strip
    // takes the pointer, so a press on the menu never grabs a tool.
    SceneObject* toolMenu = SceneObject::Create("Tool Menu", canvas);
    RectTransform* menuRect = RectTransform::Ensure(toolMenu);
    menuRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    menuRect->SetSizeDelta({0.f, 0.f});
    parts.toolMenu = &toolMenu->transform();
    Panel("Tool Menu Strip", parts.toolMenu, {0.f, -810.f}, {1080.f, 300.f}, Color(0.25f, 0.25f, 0.3f, 0.85f));

    parts.undoButton = TextButton("Undo Button", canvas, L::kMenuUndo, "Undo");
    parts.doneButton = TextButton("Done Button", canvas, L::kMenuDone, "Done");
    if (parts.setup.ripButton) parts.ripButton = TextButton("Rip Button", canvas, L::kMenuRip, "Rip");

    parts.brushLoadingBar = LoadingBar("Brush Loading Bar", canvas, L::kBrushLoadingBar);
    parts.tapeLoadingBar = LoadingBar("Tape Loading Bar", canvas, L::kTapeLoadingBar);

    parts.feedbackLabel = BootUi::Caption("Feedback Label", canvas, "", 72, Color::Green());
    parts.feedbackLabel->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    parts.feedbackLabel->rectTransform()->SetSizeDelta({700.f, 120.f});
    parts.feedbackLabel->rectTransform()->SetAnchoredPosition({0.f, 600.f});
}

}  // namespace WorkbenchBuild
