#pragma once
#include "game/unplaced/scoreboar_item_container.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace DF::Helpers {

// One visible row of the league table. The row's own image is its background.
class DF_ScoreboardItem : public Component {
public:
    Ref<Image> leaderImage;
    Ref<Text> rankText;
    Ref<Text> playerNameText;
    Ref<Text> scoreText;
    Ref<Image> flag;
    FIELDS(leaderImage, rankText, playerNameText, scoreText, flag)

    // The first place wears the leader badge instead of the number 1.
    void FillTheScoreboardItem(const ScoreboarItemContainer& entry);
    void ChangeVisibilty(bool status);
};

}  // namespace DF::Helpers
