#include "platform/ui/ui_event_system.h"

#include <algorithm>
#include <functional>

#include "platform/input/input_system.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/scene/find.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace {
template <class T>
T* FirstActiveInParents(SceneObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        for (auto* c : t->sceneObject()->GetComponents<T>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

// Whether the top-most canvas above (or on) the component's object is
// enabled: what a canvas draws and lays out.
bool UnderEnabledRootCanvas(const Component& c) {
    Canvas* root = nullptr;
    for (Transform* t = &c.transform(); t; t = t->parent())
        if (auto* canvas = t->sceneObject()->GetComponent<Canvas>()) root = canvas;
    return root && root->enabled();
}

// Depth-first, parent before children: the order a canvas draws in.
void Walk(Transform& t, const std::function<void(SceneObject*)>& visit) {
    SceneObject* o = t.sceneObject();
    if (!o->activeInHierarchy() || o->destroyRequested()) return;
    visit(o);
    for (Transform* c : std::vector<Transform*>(t.children())) Walk(*c, visit);
}
}  // namespace

UiEventSystem::UiEventSystem() {
    // The pointer must be latched before the UI reads it each frame.
    Engine::Current().Module<InputSystem>();
}

UiEventSystem* UiEventSystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindModule<UiEventSystem>() : nullptr;
}

void UiEventSystem::AddCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}

void UiEventSystem::RemoveCanvas(Canvas* canvas) {
    _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), canvas), _canvases.end());
}

void UiEventSystem::AddLayoutGroup(LayoutGroup* group) { _groups.Add(group, &group->_registryIndex); }

void UiEventSystem::RemoveLayoutGroup(LayoutGroup* group) { _groups.Remove(group, &group->_registryIndex); }

void UiEventSystem::AddButton(Button* button) {
    if (_buttons.Add(button, &button->_registryIndex)) _buttonsSorted = false;
}

void UiEventSystem::RemoveButton(Button* button) {
    if (_buttons.Remove(button, &button->_registryIndex)) _buttonsSorted = false;
}

const std::vector<Button*>& UiEventSystem::buttons() {
    if (!_buttonsSorted) _buttons.Sort([](const Button* a, const Button* b) { return FoundBefore(a, b); });
    _buttonsSorted = true;
    return _buttons.items();
}

void UiEventSystem::Shutdown() {
    _groups.Clear();
    _buttons.Clear();
}

void UiEventSystem::Refresh() {
    for (Canvas* c : _canvases)
        if (c->Place()) CountLayout();
    // Groups arrange independently of each other (a group places its own
    // children in its own space and no group sizes another), so the order
    // of the list does not matter. A group is only arranged under an
    // enabled root canvas; one elsewhere stays marked until it is.
    for (LayoutGroup* g : _groups.items()) {
        if (!g->NeedsArrange() || !UnderEnabledRootCanvas(*g)) continue;
        g->Arrange();
        CountLayout();
    }
}

std::vector<Graphic*> UiEventSystem::RaycastGraphics(Vec2 p) {
    Refresh();
    return HitsAt(p);
}

std::vector<Canvas*> UiEventSystem::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    RootCanvasesInDrawOrder(roots);
    return roots;
}

void UiEventSystem::RootCanvasesInDrawOrder(std::vector<Canvas*>& roots) const {
    roots.clear();
    for (Canvas* c : _canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    const auto byOrder = [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); };
    // Mostly in order already: a sort that keeps ties in place would take
    // a buffer of its own every frame.
    if (!std::is_sorted(roots.begin(), roots.end(), byOrder)) std::stable_sort(roots.begin(), roots.end(), byOrder);
}

std::vector<Graphic*> UiEventSystem::HitsAt(Vec2 p) const {
    // Collected in draw order, so the last hit is the one on top.
    std::vector<Graphic*> drawOrder;
    for (Canvas* c : RootCanvasesInDrawOrder()) {
        Walk(c->transform(), [&](SceneObject* o) {
            for (auto* g : o->GetComponents<Graphic>()) {
                if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
                if (g->rectTransform()->ContainsScreenPoint(p)) drawOrder.push_back(g);
            }
        });
    }
    std::reverse(drawOrder.begin(), drawOrder.end());
    return drawOrder;
}

std::vector<SceneObject*> UiEventSystem::RaycastAll(Vec2 p) {
    std::vector<SceneObject*> out;
    for (Graphic* g : RaycastGraphics(p)) out.push_back(g->sceneObject());
    return out;
}

bool UiEventSystem::PointerOverUI(Vec2 p) {
    UiEventSystem* ui = Find();
    return ui && !ui->RaycastGraphics(p).empty();
}

bool UiEventSystem::IsPointerOverUI() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return false;
    InputSystem& input = e->Module<InputSystem>();
    if (e->insideFrame()) input.Latch();
    return PointerOverUI(input.pointerPosition());
}

void UiEventSystem::Input() {
    Engine::Current().Module<InputSystem>().Latch();
    Refresh();
    HandlePointer();
}

void UiEventSystem::HandlePointer() {
    InputSystem& input = Engine::Current().Module<InputSystem>();
    Vec2 p = input.pointerPosition();
    // Input() has just laid the UI out; only game code run from here (a
    // button's onPress) can move it before a release is tested.
    bool laidOut = true;

    if (input.pointerDown()) {
        std::vector<Graphic*> hits = HitsAt(p);
        SceneObject* top = hits.empty() ? nullptr : hits.front()->sceneObject();
        _pressActive = true;
        _dragging = false;
        _pressPosition = _lastPosition = p;
        _pressButton.Reset(FirstActiveInParents<Button>(top));
        _scroll.Reset(FirstActiveInParents<ScrollView>(top));
        if (Button* b = _pressButton.get()) {
            b->PointerPressed();
            laidOut = false;
        }
    }

    if (_pressActive && input.pointerHeld()) {
        ScrollView* scroll = _scroll.get();
        if (scroll && !_dragging && glm::length(p - _pressPosition) > kDragThreshold && scroll->isActiveAndEnabled()) {
            _dragging = true;
            scroll->BeginDrag();
            if (Button* b = _pressButton.get()) b->CancelPress();
            _pressButton.Reset();
            // The drag takes the movement from where the press began.
            _lastPosition = _pressPosition;
        }
        if (_dragging && scroll) scroll->Drag(p - _lastPosition);
        _lastPosition = p;
    }

    if (input.pointerUp() && _pressActive) {
        _pressActive = false;
        if (_dragging) {
            if (ScrollView* s = _scroll.get()) s->EndDrag();
            _dragging = false;
        } else if (Button* pressed = _pressButton.get()) {
            if (!laidOut) Refresh();
            std::vector<Graphic*> hits = HitsAt(p);
            SceneObject* top = hits.empty() ? nullptr : hits.front()->sceneObject();
            pressed->PointerReleased(FirstActiveInParents<Button>(top) == pressed);
        }
        _pressButton.Reset();
        _scroll.Reset();
    }
}
