/*
 * Builds a table of shared entries, ranks it by score and animates the player's move from the
 * previous place to the present one. Awake fills the rows before the stored score is read; each
 * enabling then reads the score and ranks again but leaves the rows alone, so the roll can start
 * from the old place. The roll is a chain of StartRoll, RollScoreBoard and EndRoll, each begun
 * when the one before is done. Disabling checks for first place and, if the player holds it,
 * builds the next table.
 */
#include "game/unplaced/df_scoreboard_helper.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_prefs.h"
#include "game/unplaced/player.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/layout_group.h"
#include "platform/util/random.h"

namespace DF::Helpers {

REGISTER_COMPONENT_AS(DF_ScoreboardHelper, "DF_ScoreboardHelper");

void DF_ScoreboardHelper::Awake() {
    instance.Reset(this);
    if (leagues.empty()) {
        Log::Error("DF_ScoreboardHelper has no leagues; the table stays empty.");
        return;
    }
    CreateLeague(leagues.front());
}

void DF_ScoreboardHelper::OnEnable() {
    myScore = DF::Core::GamePrefs::GameScore();
    if (!playerContainer) return;  // no league was made
    Placement();
    StartRoll();
}

void DF_ScoreboardHelper::OnDisable() { CheckLeader(); }

void DF_ScoreboardHelper::CreateLeague(const LeagueContainer& league) {
    if (leagueNameText) leagueNameText->SetText(league.leagueName);

    playerContainer = std::make_shared<ScoreboarItemContainer>();
    playerContainer->scoreText = myScore;
    playerContainer->playerNameText = kPlayerName;
    playerContainer->rankText = myRank;
    scoreboardItemContainer.push_back(playerContainer);

    for (int i = 0; i < league.size; ++i) {
        DanfelHub::DanfelPlayer opponent = DanfelHub::Player::GetRandomPlayer();
        auto entry = std::make_shared<ScoreboarItemContainer>();
        entry->scoreText = GetRandomScore(i, league);
        entry->playerNameText = opponent.playerName;
        entry->flag = opponent.flag;
        entry->rankText = i + 1;
        scoreboardItemContainer.push_back(entry);
    }

    for (auto& row : scoreboardItems)
        if (row) row->ChangeVisibilty(true);
    // Placement goes first: GetNearList reads both the rank and the sorted order it leaves.
    Placement();
    GetNearList();
}

// The index picks the band, so opponents come in rising thirds. With size 10 and a first range of
// 0 to 900, i from 0 to 3 draws from 0 to 300, 4 to 6 from 300 to 600, and 7 to 9 from 600 to 900.
int DF_ScoreboardHelper::GetRandomScore(int i, const LeagueContainer& league) const {
    if (leagues.empty()) return 0;
    // The bands always come from the first league's range.
    float min = leagues.front().scoreRange.x;
    float max = leagues.front().scoreRange.y;
    int n = league.size;
    float score;
    if (i <= n / 3) score = Random::Range(min, max / 3.f);
    else if (static_cast<float>(i) <= static_cast<float>(n) / 1.5f) score = Random::Range(max / 3.f, max / 1.5f);
    else score = Random::Range(max / 1.5f, max);
    return static_cast<int>(std::floor(score));
}

void DF_ScoreboardHelper::Placement() {
    if (!playerContainer) return;
    playerContainer->rankText = myRank;
    playerContainer->scoreText = myScore;
    playerContainer->flag.Reset(DanfelHub::Player::GetRandomFlag());

    std::vector<Entry> sorted = scoreboardItemContainer;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry& a, const Entry& b) { return a->scoreText > b->scoreText; });
    // Ranks are written through the shared pointers, so playerContainer gets its new rank too; the
    // floating row is filled only after that.
    for (size_t i = 0; i < sorted.size(); ++i) {
        sorted[i]->rankText = static_cast<int>(i) + 1;
        if (sorted[i] == playerContainer) myRank = sorted[i]->rankText;
    }
    if (floatingPlayerItem) floatingPlayerItem->FillTheScoreboardItem(*playerContainer);
    scoreboardItemContainer = std::move(sorted);
}

void DF_ScoreboardHelper::GetNearList() {
    int rows = static_cast<int>(scoreboardItems.size());
    int entries = static_cast<int>(scoreboardItemContainer.size());
    // Top of the table, or the rows ending with the player in the bottom row.
    int first = myRank <= kTopRanks ? 0 : myRank - rows;
    // Rank r sits at index r - 1: with 6 rows and rank 9, first is 3 and the rows take indices 3
    // to 8, the player last. With 8 rows and rank 7, first is -1, and the top row is hidden.
    for (int k = 0; k < rows; ++k) {
        DF_ScoreboardItem* row = scoreboardItems[k].get();
        if (!row) continue;
        int index = first + k;
        if (index < 0 || index >= entries) {
            row->ChangeVisibilty(false);  // a short table leaves rows empty
            continue;
        }
        const ScoreboarItemContainer& entry = *scoreboardItemContainer[index];
        row->FillTheScoreboardItem(entry);
        if (entry.playerNameText == kPlayerName) {
            tempPlayerItem.Reset(row);
            playerItemCurrentLocation.Reset(&row->transform());
        }
    }
}

void DF_ScoreboardHelper::CheckLeader() {
    if (myRank == 1) IncreaseLeague();
}

void DF_ScoreboardHelper::IncreaseLeague() {
    if (leagues.empty()) return;
    // A leader moves on to a fresh table of the next league (the last one
    // repeats), so the player is never listed twice.
    _leagueIndex = std::min(_leagueIndex + 1, static_cast<int>(leagues.size()) - 1);
    // This drops the player's old entry as well; CreateLeague adds a new one, ranked against the
    // new opponents.
    scoreboardItemContainer.clear();
    CreateLeague(leagues[_leagueIndex]);
}

Transform* DF_ScoreboardHelper::ListRoot() const {
    if (!content || content->childCount() == 0) return nullptr;
    return content->GetChild(0);
}

void DF_ScoreboardHelper::StartRoll() {
    // Kept now, because GetNearList points tempPlayerItem at the new row during the roll.
    oldPlayerItem = tempPlayerItem;
    if (oldPlayerItem) oldPlayerItem->ChangeVisibilty(false);
    if (!floatingPlayerItem) return;
    Transform& floating = floatingPlayerItem->transform();
    if (playerItemCurrentLocation) floating.SetPosition(playerItemCurrentLocation->position());
    TweenLocalMove(floating, Vec3(0.f), 0.5f).SetEase(Ease::Linear);
    // The scaling outlasts the move, 0.8 s against 0.5 s, so its end starts the next step. The
    // helper may be destroyed by then, hence the Ref.
    TweenScale(floating, 1.24f, 0.8f).SetEase(Ease::OutQuad).OnComplete([self = Ref<DF_ScoreboardHelper>(this)] {
        if (self) self->RollScoreBoard();
    });
}

void DF_ScoreboardHelper::RollScoreBoard() {
    Transform* list = ListRoot();
    if (list)
        if (auto* layout = list->sceneObject()->GetComponent<VerticalLayoutGroup>()) layout->SetEnabled(false);
    GetNearList();
    // The old row returns before the new one is hidden: when both are the same row, it must end
    // hidden.
    if (oldPlayerItem) oldPlayerItem->ChangeVisibilty(true);
    if (tempPlayerItem) tempPlayerItem->ChangeVisibilty(false);
    if (!list) {
        EndRoll();
        return;
    }
    // 50 passes of 0.03 s take 1.5 s, and the even count brings the list back to its starting
    // height.
    TweenLocalMoveY(*list, 200.f, 0.03f).SetEase(Ease::Linear).SetLoops(50, LoopType::Yoyo).OnComplete([self = Ref<DF_ScoreboardHelper>(this)] {
        if (self) self->EndRoll();
    });
}

void DF_ScoreboardHelper::EndRoll() {
    if (Transform* list = ListRoot())
        if (auto* layout = list->sceneObject()->GetComponent<VerticalLayoutGroup>()) layout->SetEnabled(true);
    if (!floatingPlayerItem) return;
    Transform& floating = floatingPlayerItem->transform();
    // World position, as the floating row need not share a parent with the rows.
    Vec3 target = playerItemCurrentLocation ? playerItemCurrentLocation->position() : floating.position();
    Ref<DF_ScoreboardItem> row = floatingPlayerItem;
    TweenMove(floating, target, 1.f).OnComplete([row] {
        if (row) TweenScale(row->transform(), 1.f, 0.4f).SetEase(Ease::InQuad);
    });
}

}  // namespace DF::Helpers
