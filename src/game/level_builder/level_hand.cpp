#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/builder_kit/boot_ui.h"
#include "game/level_builder/level_layout.h"
#include "game/level_builder/level_parts.h"
#include "game/taping/hologram_tape_machine_controller.h"
#include "game/taping/tape_machine_controller.h"
#include "game/ui/hand_controller.h"
#include "game/ui/hand_cursor.h"
#include "game/ui/hand_motion.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/render/animator.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace LevelBuild {

namespace {

namespace L = LevelLayout;

// How far above the point it is parked at the hand's fingertip is: half a
// menu button, less a little.
constexpr float kFingerAbove = 45.f;

// Distance fields of the pictures' parts, in texel-square units.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + ab * t)) - r;
}

float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float r) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// A picture drawn from a distance field: white inside, a soft ink rim, clear outside.
Sprite* DrawnSprite(const std::string& key, int width, int height, const std::function<float(Vec2)>& field,
                    float rim) {
    AssetLibrary& assets = AssetLibrary::Current();
    if (auto* existing = assets.Find<Sprite>(key)) return existing;
    auto* texture = assets.Create<Texture>(key + " Texture", width, height);
    const float unit = static_cast<float>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = field({(x + 0.5f) / unit, (y + 0.5f) / unit});
            const float px = 1.f / unit;
            const float alpha = std::clamp(0.5f - d / px, 0.f, 1.f);
            // Ink where the edge is, white further in.
            const float ink = rim > 0.f ? std::clamp((d + rim) / px + 0.5f, 0.f, 1.f) : 0.f;
            const auto shade = static_cast<unsigned char>(255.f - ink * 175.f);
            texture->SetPixel(x, y, Rgba8{shade, shade, static_cast<unsigned char>(std::min(255.f, shade + ink * 20.f)),
                                          static_cast<unsigned char>(alpha * 255.f)});
        }
    return assets.Create<Sprite>(key, texture, Vec4(0.f, 0.f, static_cast<float>(width), static_cast<float>(height)));
}

// A pointing hand, the index finger up; its fingertip is at (0.32, 0.95) of the picture.
Sprite* HandSprite() {
    return DrawnSprite("Level/Hand Picture", 96, 128, [](Vec2 p) {
        float d = Capsule(p, {0.24f, 0.52f}, {0.24f, 0.86f}, 0.085f);                    // index finger
        d = std::min(d, RoundBox(p, {0.42f, 0.32f}, {0.26f, 0.22f}, 0.12f));              // palm
        d = std::min(d, Capsule(p, {0.18f, 0.36f}, {0.07f, 0.52f}, 0.07f));               // thumb
        d = std::min(d, Capsule(p, {0.40f, 0.48f}, {0.40f, 0.6f}, 0.075f));               // the bent fingers
        d = std::min(d, Capsule(p, {0.53f, 0.46f}, {0.53f, 0.56f}, 0.07f));
        d = std::min(d, Capsule(p, {0.64f, 0.42f}, {0.64f, 0.5f}, 0.06f));
        return d;
    }, 0.035f);
}

Sprite* DiscSprite() {
    return DrawnSprite("Level/Hand Disc", 64, 64, [](Vec2 p) { return glm::length(p - Vec2(0.5f)) - 0.46f; }, 0.f);
}

// A fat arrow pointing down: the way a strip is pulled off.
Sprite* ArrowSprite() {
    return DrawnSprite("Level/Hand Arrow", 64, 160, [](Vec2 p) {
        const float shaft = RoundBox(p, {0.2f, 0.6f}, {0.06f, 0.3f}, 0.05f);
        // The head: a triangle from (0.04, 0.3) and (0.36, 0.3) down to its point at (0.2, 0.04).
        const float head = std::max(std::abs(p.x - 0.2f) - 0.16f * (p.y - 0.04f) / 0.26f, std::max(p.y - 0.3f, 0.04f - p.y));
        return std::min(shaft, head);
    }, 0.03f);
}

Image* Picture(const std::string& name, Transform* parent, Sprite* sprite, Vec2 size, const Color& color) {
    auto* o = SceneObject::Create(name, parent);
    auto* image = o->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);  // the hand points; it never takes the finger
    image->rectTransform()->SetSizeDelta(size);
    return image;
}

}  // namespace

void Hand(RigParts& parts, const LevelMenu& menu, HologramTapeMachineController* tapeGuide) {
    Transform* area = parts.toolMenu->parent();
    Sprite* disc = DiscSprite();

    SceneObject* home = BootUi::Element("Hand Home", area, BootUi::kCentre, L::kHandHome, {10.f, 10.f});
    SceneObject* hand = BootUi::Element("Hand", &home->transform(), BootUi::kCentre, {0.f, 0.f}, {10.f, 10.f});
    Image* meta = Picture("Hand Trail", &hand->transform(), disc, {360.f, 40.f}, Color(0.55f, 0.75f, 1.f, 0.45f));
    meta->rectTransform()->SetAnchoredPosition({0.f, kFingerAbove});  // the way the fingertip goes
    meta->sceneObject()->SetActive(false);  // shown with the drags only
    Image* fill = Picture("Hand Fill", &hand->transform(), disc, {150.f, 150.f}, Color(1.f, 0.85f, 0.3f, 0.5f));
    fill->sceneObject()->SetActive(false);
    Image* circle = Picture("Hand Circle", &hand->transform(), disc, {120.f, 120.f}, Color(0.55f, 0.75f, 1.f, 0.8f));
    circle->rectTransform()->SetAnchoredPosition({0.f, kFingerAbove});  // under the fingertip
    Image* picture = Picture("Hand Image", &hand->transform(), HandSprite(), {96.f, 128.f}, Color::White());
    // The picture turns and presses about a point just beyond its
    // fingertip: the finger touches the top edge of what the hand is parked
    // at and covers none of its label.
    picture->rectTransform()->SetPivot({0.32f, 0.95f + kFingerAbove / 128.f});
    picture->rectTransform()->SetAnchoredPosition({0.f, 0.f});
    // Upside down: it points down at the menu from above, so no part of it
    // hangs off the screen's bottom edge, and its palm lies over the items
    // before the one it points at rather than under the ones after.
    picture->transform().SetLocalEulerAngles({0.f, 0.f, 180.f});
    // No drop shadow: its ink rim already lifts it off any ground, and a
    // shadow offset on the turned picture trailed it as a grey ghost.
    auto* animator = picture->sceneObject()->AddComponent<Animator>();
    for (const char* loop : {"Freeflow", "Fill", "Slide"}) animator->SetBool(loop, false);
    picture->sceneObject()->AddComponent<HandMotion>()->_animator.Reset(animator);

    Image* arrow = Picture("Hand Arrow", &home->transform(), ArrowSprite(), {64.f, 160.f}, Color(1.f, 1.f, 1.f, 0.9f));
    arrow->rectTransform()->SetAnchoredPosition({150.f, 0.f});
    arrow->sceneObject()->SetActive(false);

    // In the ink of the start screen's prompt: the wall behind starts white.
    Text* info = BootUi::Label("Hand Text", area, BootUi::kCentre, L::kHandTextCentre, L::kHandTextSize, "", 60,
                               Color(0.2f, 0.2f, 0.27f, 1.f));
    info->SetFont(BootUi::kDisplayFont);
    info->SetRaycastTarget(false);

    auto* controller = SceneObject::Create("Hand Controller", &parts.root->transform())->AddComponent<HandController>();
    controller->_hand.Reset(&hand->transform());
    controller->_handImage.Reset(&picture->transform());
    controller->_handCircle.Reset(circle);
    controller->_meta.Reset(meta->sceneObject());
    controller->_fillImage.Reset(fill->sceneObject());
    controller->_paintContent.Reset(menu.paintContent);
    controller->_stencilContent.Reset(menu.stencilContent);
    controller->_tab.Reset(menu.sizeTab);
    controller->_stencilTab.Reset(menu.stencilTab);
    controller->_size.Reset(menu.largeSize);
    controller->_arrow.Reset(arrow);
    controller->_infoText.Reset(info);
    controller->_undoButton.Reset(&parts.undoButton->transform());
    controller->_tapeMachine.Reset(parts.tapeMachineController);
    controller->_tapeGuide.Reset(tapeGuide);

    // The recording hand of the H key, over the menu and the wall.
    SceneObject* cursorHand = Picture("Cursor Hand", &parts.canvas->transform(), HandSprite(), {120.f, 160.f},
                                      Color::White())->sceneObject();
    cursorHand->GetComponent<RectTransform>()->SetPivot({0.32f, 0.95f});
    cursorHand->SetActive(false);
    SceneObject::Create("Hand Cursor", &parts.root->transform())->AddComponent<HandCursor>()->_hand.Reset(&cursorHand->transform());
}

}  // namespace LevelBuild
