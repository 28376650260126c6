#pragma once
#include <vector>

#include "platform/loop/engine_module.h"
#include "platform/math/math.h"
#include "platform/object/object.h"
#include "platform/util/indexed_list.h"

class Button;
class Canvas;
class Graphic;
class LayoutGroup;
class SceneObject;
class ScrollView;

// The pointer against the UI. Each frame, right after the input latch, it
// fits the canvases to the screen and lays out the layout groups, each only
// when what it follows changed, and delivers the pointer: a press goes to the button (and scroll view) owning the
// top-most graphic under it; a release on the same interactable button,
// with nothing else taking the pointer above it, clicks it. A drag of more
// than kDragThreshold pixels that starts on a scroll view scrolls it and
// cancels the click.
//
// Ray casts test every graphic with raycastTarget on an enabled component of
// an active object, under an enabled root canvas. Top-most first: canvases
// by sortingOrder (higher on top, then the later enabled), and inside a
// canvas the later in the tree (children over parents, later siblings over
// earlier ones).
class UiEventSystem : public EngineModule {
public:
    static constexpr float kDragThreshold = 10.f;  // pixels

    UiEventSystem();

    // The current engine's event system, or null if no canvas was ever made.
    static UiEventSystem* Find();

    // Graphics under a screen point (pixels, y from the bottom), top-most first.
    std::vector<Graphic*> RaycastGraphics(Vec2 screenPoint);
    // The objects of those graphics, top-most first.
    std::vector<SceneObject*> RaycastAll(Vec2 screenPoint);

    // Whether a control takes the pointer at a screen point / where the
    // pointer is now. False when there is no UI at all.
    static bool PointerOverUI(Vec2 screenPoint);
    static bool IsPointerOverUI();

    // Fits the canvases to the screen and arranges the layout groups whose
    // inputs changed since their last arrangement.
    void Refresh();
    // Canvas fits, group arrangements and scroll clamps run so far: a quiet
    // frame adds none.
    uint64_t layoutsRun() const { return _layoutsRun; }
    void CountLayout() { ++_layoutsRun; }

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddLayoutGroup(LayoutGroup* group);
    void RemoveLayoutGroup(LayoutGroup* group);
    // The enabled buttons, in the order a search of the scene finds them
    // (what the renderer tints their graphics by, without a search).
    const std::vector<Button*>& buttons();
    void AddButton(Button* button);
    void RemoveButton(Button* button);
    const std::vector<Canvas*>& canvases() const { return _canvases; }
    // The active root canvases, bottom-most first: the order they draw in
    // (of equal sorting orders the later-enabled one draws later, on top).
    std::vector<Canvas*> RootCanvasesInDrawOrder() const;
    // The same into `roots` (emptied first), for a caller asking every frame.
    void RootCanvasesInDrawOrder(std::vector<Canvas*>& roots) const;

    Button* pressedButton() const { return _pressButton.get(); }
    ScrollView* draggedScrollView() const { return _dragging ? _scroll.get() : nullptr; }

    void Input() override;
    void Render() override { Refresh(); }
    void Shutdown() override;

private:
    void HandlePointer();
    // RaycastGraphics on the layout as it stands (no refresh first).
    std::vector<Graphic*> HitsAt(Vec2 screenPoint) const;

    std::vector<Canvas*> _canvases;
    IndexedList<LayoutGroup> _groups;
    IndexedList<Button> _buttons;
    bool _buttonsSorted = true;
    uint64_t _layoutsRun = 0;
    Ref<Button> _pressButton;
    Ref<ScrollView> _scroll;
    bool _dragging = false;
    bool _pressActive = false;
    Vec2 _pressPosition{0.f};
    Vec2 _lastPosition{0.f};
};

// The engine's name for it in game code.
using EventSystem = UiEventSystem;
