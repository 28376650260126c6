#pragma once
#include <vector>

#include "platform/object/object.h"
#include "platform/object/reflection.h"

#include "game/taping/tape_anchor.h"

// The anchors the player is to cover with one strip, shown together.
struct AnchorPair {
    std::vector<Ref<TapeAnchor>> anchors;
    RECORD_FIELDS(anchors)

    // Shows every anchor, unlit.
    void OpenPair();
    // Hides every anchor.
    void ClosePair();
    // Every anchor is lit (true for a pair without anchors).
    bool IsActivePair() const;
};
