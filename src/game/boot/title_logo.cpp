#include "game/boot/title_logo.h"

#include <string>

#include "game/boot/boot_ui.h"
#include "platform/object/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"

namespace BootBuild {

using namespace BootUi;

namespace {

const Color kCard{0.99f, 0.97f, 0.93f, 1.f};
const Color kStripes[] = {
    {0.96f, 0.52f, 0.5f, 1.f},  // coral
    {0.99f, 0.82f, 0.35f, 1.f}, // lemon
    {0.45f, 0.7f, 0.95f, 1.f},  // sky
};
const Color kTape{0.93f, 0.86f, 0.66f, 0.92f};  // crepe paper, a little see-through

Image* Shape(const std::string& name, Transform* parent, Vec2 at, Vec2 size, const Color& color) {
    Image* image = Panel(name, parent, kCentre, at, size, color);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

SceneObject* TitleLogo(Transform* parent, Vec2 anchor, Vec2 position, const Color& ink, float scale) {
    SceneObject* logo = Element("Title Logo", parent, anchor, position, kTitleLogoSize);
    logo->transform().SetLocalScale({scale, scale, 1.f});
    Transform* t = &logo->transform();

    // The emblem: a little wall, tilted as if just hung, with its stripes.
    SceneObject* emblem = Element("Emblem", t, kTopCentre, {0.f, 0.f}, {220.f, 220.f});
    emblem->transform().SetLocalEulerAngles({0.f, 0.f, -6.f});
    Image* card = Shape("Emblem Card", &emblem->transform(), {0.f, 0.f}, {220.f, 220.f}, kCard);
    auto* shadow = card->sceneObject()->AddComponent<Shadow>();
    shadow->SetEffectColor(Color(0.1f, 0.08f, 0.15f, 0.3f));
    shadow->SetEffectDistance({6.f, -8.f});
    for (int i = 0; i < 3; ++i)
        Shape("Emblem Stripe " + std::to_string(i + 1), &card->transform(), {0.f, 55.f - 55.f * i}, {170.f, 34.f},
              kStripes[i]);
    SceneObject* tape = Shape("Emblem Tape", &card->transform(), {0.f, 0.f}, {60.f, 240.f}, kTape)->sceneObject();
    tape->transform().SetLocalEulerAngles({0.f, 0.f, 28.f});

    Text* name = Label("Title", t, kBottomCentre, {0.f, 0.f}, {kTitleLogoSize.x, 170.f}, kGameTitle, 120, ink);
    name->SetFont(kDisplayFont);
    return logo;
}

}  // namespace BootBuild
