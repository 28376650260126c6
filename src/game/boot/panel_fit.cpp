#include "game/boot/panel_fit.h"

#include <algorithm>

#include "game/boot/boot_layout.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

REGISTER_COMPONENT(PanelFit);

float PanelFit::FitScale(Vec2 size, Vec2 pivot, Vec2 at, Vec2 parent) const {
    if (size.x <= 0.f || size.y <= 0.f) return 1.f;
    // Each side of the panel, grown from its pivot, must stop at its margin.
    float scale = 1.f;
    auto limit = [&](float reach, float room) {
        if (reach > 0.f) scale = std::min(scale, room / reach);
    };
    limit(pivot.x * size.x, at.x - _side);
    limit((1.f - pivot.x) * size.x, parent.x - at.x - _side);
    limit(pivot.y * size.y, at.y - _bottom);
    limit((1.f - pivot.y) * size.y, parent.y - at.y - _top);
    return std::clamp(scale, _smallest, 1.f);
}

void PanelFit::Fit() {
    auto* rect = sceneObject()->GetComponent<RectTransform>();
    // The screen is the canvas: group objects between the panel and the
    // canvas may have any size.
    RectTransform* parent = nullptr;
    for (Transform* p = rect ? transform().parent() : nullptr; p && !parent; p = p->parent())
        if (p->sceneObject()->GetComponent<Canvas>()) parent = p->sceneObject()->GetComponent<RectTransform>();
    if (!parent) return;
    // The pivot's place in the parent, in canvas units from its lower-left corner.
    const UiRect onScreen = parent->ScreenRect();
    const Vec2 size = parent->rect().size;
    if (onScreen.size.x <= 0.f || onScreen.size.y <= 0.f) return;
    const Vec3 pivot = transform().position();
    const Vec2 at = (Vec2(pivot.x, pivot.y) - onScreen.min) * size / onScreen.size;
    const float scale = FitScale(rect->rect().size, rect->pivot(), at, size);
    const Vec3 now = transform().localScale();
    if (now.x != scale || now.y != scale) transform().SetLocalScale({scale, scale, now.z});
}

PanelFit* FitToScreen(SceneObject* panel, bool underTopBar) {
    auto* fit = panel->AddComponent<PanelFit>();
    fit->_side = BootLayout::kMargin;
    fit->_bottom = BootLayout::kMargin;
    // The top bar's buttons stand kMargin from the top and are as tall as the coin area.
    fit->_top = underTopBar ? 2.f * BootLayout::kMargin + BootLayout::kCoinAreaSize.y : BootLayout::kMargin;
    fit->Fit();
    return fit;
}
