#pragma once
#include <string>

// What a won level changes in the store reaches the file in one commit: the
// finish's income, the level count, the zone's played mark and the coins
// the bale still owes. The finish pays its income some seconds before the
// win counts the level, and the bale pays its coins one by one as they
// touch the character; a game killed in between must neither keep the
// coins and forget the win nor lose the coins still in the air.
//
// So the win's marks are written in the income's frame: the zone's played
// mark, the level number the win leads to ("WinToCount") and the reward
// the bale owes ("BaleCoinsOwed"). The win's own frame counts the level as
// it always has and clears "WinToCount"; each coin's frame pays the coin
// and lowers what is owed. A start after a run that ended in between counts
// the win and pays what was still owed, in one commit. Stored values only,
// nothing cached: a static class, like the game's other stored keys.
class WinLedger {
public:
    static constexpr const char* kWinToCountKey = "WinToCount";
    static constexpr const char* kBaleCoinsOwedKey = "BaleCoinsOwed";

    // In the income's frame of a won level; `playedKey` is the played mark
    // of the zone that started the level (empty: none).
    static void RecordWin(int reward, const std::string& playedKey);
    // In the win's frame, once the level has been counted.
    static void WinCounted();
    // In the frame a coin of the bale pays `value`.
    static void CoinPaid(int value);
    // At a start: counts a win the last run did not get to count and pays
    // the coins its bale still owed. True when there was something to settle.
    static bool SettleLastRun();
};
