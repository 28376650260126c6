/*
 * Writes one table entry into a row's parts and switches those parts on or off together. A part
 * that is not set is skipped, so a row may do without it.
 */
#include "game/unplaced/df_scoreboard_item.h"

#include <string>

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

namespace DF::Helpers {

REGISTER_COMPONENT_AS(DF_ScoreboardItem, "DF_ScoreboardItem");

namespace {

template <class T>
void Show(const Ref<T>& part, bool visible) {
    if (part) part->sceneObject()->SetActive(visible);
}

}  // namespace

void DF_ScoreboardItem::FillTheScoreboardItem(const ScoreboarItemContainer& entry) {
    bool leader = entry.rankText == 1;
    Show(rankText, !leader);
    Show(leaderImage, leader);
    if (playerNameText) playerNameText->SetText(entry.playerNameText);
    if (scoreText) scoreText->SetText(std::to_string(entry.scoreText));
    if (rankText) rankText->SetText(std::to_string(entry.rankText));
    if (flag) flag->SetSprite(entry.flag.get());
}

void DF_ScoreboardItem::ChangeVisibilty(bool status) {
    Show(flag, status);
    Show(rankText, status);
    Show(playerNameText, status);
    Show(scoreText, status);
    // Only the image is disabled, not the row's object, which stays active and can still be filled
    // while its parts are hidden.
    if (auto* background = GetComponent<Image>()) background->SetEnabled(status);
}

}  // namespace DF::Helpers
