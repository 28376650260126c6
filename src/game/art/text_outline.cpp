/*
 * Stacks eight offset Shadow components on a label or image to ring it with colour; a null label
 * is left alone.
 */
#include "game/art/text_outline.h"

#include "platform/object/scene_object.h"
#include "platform/ui/shadow.h"

namespace Art {

void AddOutline(SceneObject* label, const Color& color, float width) {
    if (!label) return;
    // Eight directions close the ring round the letters' curves.
    const Vec2 around[] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f},
                           {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    // The diagonals' 0.7 keeps the ring round: at width 10 they reach 7 units along each axis,
    // about 9.9 in all.
    for (Vec2 d : around) {
        auto* s = label->AddComponent<Shadow>();
        s->SetEffectColor(color);
        s->SetEffectDistance(d * width);
    }
}

}  // namespace Art
