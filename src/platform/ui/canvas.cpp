/*
 * Fits a root canvas to the screen: its rectangle gets the screen's size in canvas units and its
 * transform the matching scale. Place is the entry point and skips the work while the remembered
 * screen, settings, parent and change counters still hold. Otherwise Fit compares the actual
 * values and writes only if one differs. Canvases register with the UI event system while enabled.
 */
#include "platform/ui/canvas.h"

#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

REGISTER_COMPONENT(Canvas);

float Canvas::scaleFactor() const {
    return CanvasScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                             _referenceResolution, _matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    // In canvas units: a 1920x1080 screen at a scale factor of 1.5 is 1280x720.
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

// Starts at the parent, so the canvas does not find itself; a Canvas on any ancestor makes this
// one nested, and Place then leaves it alone.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->sceneObject()->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Ensure(sceneObject()); }

bool Canvas::Place() {
    if (!isRootCanvas()) return false;
    RectTransform* rt = rectTransform();
    Transform& t = transform();
    // Nothing it fits by changed since the last look: the same screen and
    // settings, and neither its transform nor its rectangle touched since.
    if (_fit.width == Screen::width() && _fit.height == Screen::height() && _fit.reference == _referenceResolution &&
        _fit.match == _matchWidthOrHeight && _fit.parent == t.parent() && t.lastChangeInHierarchy() <= _fit.moves &&
        rt->changedAt() <= _fit.rects)
        return false;
    const bool placed = Fit(*rt);
    // The counters are read after Fit, so its own writes are covered by them. Taken before, they
    // would make the next Place see those writes as a new change and fit again.
    _fit = {Screen::width(), Screen::height(), _referenceResolution, _matchWidthOrHeight, t.parent(),
            Transform::changeCount(), RectTransform::changeCount()};
    return placed;
}

bool Canvas::Fit(RectTransform& rect) {
    RectTransform* rt = &rect;  // the fields are written directly: a canvas's rectangle is the screen's
    float s = scaleFactor();
    Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Transform& t = transform();
    const Vec3 scale(s, s, s);
    const Quat upright(1.f, 0.f, 0.f, 0.f);
    // Placing is cheap, but writing the same values would still stamp the
    // canvas as moved and make everything under it look changed every frame.
    bool fitted = rt->_anchorMin == Vec2(0.f) && rt->_anchorMax == Vec2(0.f) && rt->_pivot == Vec2(0.5f) &&
                  rt->_sizeDelta == screen / s && t.localRotation() == upright && t.localScale() == scale &&
                  rt->anchoredPosition() == screen * 0.5f;
    if (fitted) return false;
    if (rt->_anchorMin != Vec2(0.f) || rt->_anchorMax != Vec2(0.f) || rt->_pivot != Vec2(0.5f)) {
        rt->_anchorMin = rt->_anchorMax = Vec2(0.f);
        rt->_pivot = Vec2(0.5f);
        rt->Touch();
    }
    // Size and scale cancel out: 1280x720 units at scale 1.5 cover 1920x1080 pixels. With the
    // anchors at zero and the pivot in the middle, the position is half the screen, here 960x540.
    rt->SetSizeDelta(screen / s);
    rt->SetAnchoredPosition(screen * 0.5f);
    if (t.localRotation() != upright) t.SetLocalRotation(upright);
    if (t.localScale() != scale) t.SetLocalScale(scale);
    return true;
}

void Canvas::Awake() { RectTransform::Ensure(sceneObject()); }

void Canvas::OnEnable() {
    Engine::Current().Module<UiEventSystem>().AddCanvas(this);
    // Fits at once, so the canvas has its size as soon as it is enabled.
    Place();
}

void Canvas::OnDisable() {
    // Looks both up in forms that may give null, so disabling a canvas without an engine or event
    // system does nothing.
    if (Engine* e = Engine::CurrentOrNull())
        if (auto* ui = e->FindModule<UiEventSystem>()) ui->RemoveCanvas(this);
}
