#pragma once
#include <vector>

#include "game/taping/anchor_pair.h"
#include "game/taping/tape.h"
#include "game/shared/menu_item.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// Walks the player through the level's anchor pairs: only the current pair
// is shown, and a strip pasted while every anchor of it is lit puts it away
// and shows the next. The anchors are visible only while the tape tool is
// chosen.
class TapeAnchorManager : public Component {
public:
    Ref<SceneObject> _anchorsParent;
    std::vector<AnchorPair> _tapeAncors;
    int _currentAnchorPairIndex = 0;
    FIELDS(_anchorsParent, _tapeAncors, _currentAnchorPairIndex)

    void OpenCloseAnchors(const Item::MenuItem::DTO* dto);
    void UpdateCurrentAnchorPair(const Tape::DTO& dto);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AnchorPair* CurrentPair();
};
