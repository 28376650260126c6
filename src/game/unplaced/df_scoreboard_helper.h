#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/unplaced/df_scoreboard_item.h"
#include "game/unplaced/league_container.h"
#include "game/unplaced/scoreboar_item_container.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"
#include "platform/ui/text.h"

namespace DF::Helpers {

// The league table: the player ("Me") among made-up opponents, ranked by
// the stored score. Each showing re-places the player and rolls the list:
// the player's row lifts out, the list shakes, the rows refill around the
// new place and the player's row flies to it.
class DF_ScoreboardHelper : public Component {
public:
    static constexpr const char* kPlayerName = "Me";
    // Up to this rank the rows show the top of the table.
    static constexpr int kTopRanks = 6;

    // The last one created.
    static inline Ref<DF_ScoreboardHelper> instance;

    Ref<DF_ScoreboardItem> floatingPlayerItem;  // shows the player during the roll
    Ref<Transform> playerItemCurrentLocation;
    Ref<DF_ScoreboardItem> tempPlayerItem;
    Ref<DF_ScoreboardItem> oldPlayerItem;
    Ref<Text> leagueNameText;
    Ref<Transform> content;
    std::vector<Ref<DF_ScoreboardItem>> scoreboardItems;
    std::vector<LeagueContainer> leagues;
    int myScore = 0;
    int myRank = 0;
    FIELDS(floatingPlayerItem, leagueNameText, content, scoreboardItems, leagues)

    // Entries are shared so the player's entry keeps its identity through sorts.
    using Entry = std::shared_ptr<ScoreboarItemContainer>;
    std::vector<Entry> scoreboardItemContainer;
    Entry playerContainer;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CreateLeague(const LeagueContainer& league);
    int GetRandomScore(int i, const LeagueContainer& league) const;
    // Ranks everyone by score, highest first; equal scores keep their order.
    void Placement();
    // Fills the rows with the top of the table, or with the rows that end at the player.
    void GetNearList();
    void CheckLeader();
    void IncreaseLeague();

private:
    void StartRoll();
    void RollScoreBoard();
    void EndRoll();
    Transform* ListRoot() const;

    int _leagueIndex = 0;
};

}  // namespace DF::Helpers
