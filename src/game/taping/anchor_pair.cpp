#include "game/taping/anchor_pair.h"

#include "game/taping/tape_anchor.h"
#include "platform/object/scene_object.h"

void AnchorPair::OpenPair() {
    for (auto& anchor : anchors) {
        if (!anchor) continue;
        anchor->sceneObject()->SetActive(true);
        anchor->SetDisableColor();
    }
}

void AnchorPair::ClosePair() {
    for (auto& anchor : anchors)
        if (anchor) anchor->sceneObject()->SetActive(false);
}

bool AnchorPair::IsActivePair() const {
    // An anchor the level no longer has cannot be lit, so it does not hold the pair back.
    for (const auto& anchor : anchors)
        if (anchor && !anchor->IsActive()) return false;
    return true;
}
