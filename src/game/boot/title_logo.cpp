/*
 * Builds the game's logo as a small tree, an emblem image and a name label under one root, and
 * returns the root for the caller to place or animate.
 */
#include "game/boot/title_logo.h"

#include "game/art/emblem_sprite.h"
#include "game/builder_kit/boot_ui.h"
#include "platform/object/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace BootBuild {

using namespace BootUi;

SceneObject* TitleLogo(Transform* parent, Vec2 anchor, Vec2 position, const Color& ink, float scale) {
    SceneObject* logo = Element("Title Logo", parent, anchor, position, kTitleLogoSize);
    // Both children inherit this scale, so their sizes stay in unscaled units: at 0.5 the 760 x
    // 420 logo covers 380 x 210.
    logo->transform().SetLocalScale({scale, scale, 1.f});
    Transform* t = &logo->transform();

    // The emblem: a little wall, hung a little askew, with its stripes and tape.
    Image* emblem = Panel("Emblem", t, kTopCentre, {0.f, 0.f}, {240.f, 240.f}, Color(1.f, 1.f, 1.f, 1.f));
    emblem->SetSprite(Art::EmblemSprite());
    emblem->SetRaycastTarget(false);

    Text* name = Label("Title", t, kBottomCentre, {0.f, 0.f}, {kTitleLogoSize.x, 170.f}, kGameTitle, 120, ink);
    name->SetFont(kDisplayFont);
    return logo;
}

}  // namespace BootBuild
