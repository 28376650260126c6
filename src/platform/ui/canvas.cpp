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
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->sceneObject()->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Ensure(sceneObject()); }

void Canvas::Place() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    float s = scaleFactor();
    Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    rt->_anchorMin = rt->_anchorMax = Vec2(0.f);
    rt->_pivot = Vec2(0.5f);
    rt->_sizeDelta = screen / s;
    rt->SetAnchoredPosition(screen * 0.5f);
    transform().SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
    transform().SetLocalScale(Vec3(s, s, s));
}

void Canvas::Awake() { RectTransform::Ensure(sceneObject()); }

void Canvas::OnEnable() {
    Engine::Current().Module<UiEventSystem>().AddCanvas(this);
    Place();
}

void Canvas::OnDisable() {
    if (Engine* e = Engine::CurrentOrNull())
        if (auto* ui = e->FindModule<UiEventSystem>()) ui->RemoveCanvas(this);
}
