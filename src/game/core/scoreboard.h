#pragma once

namespace DanfelHub {

// The entry point through which a game reports points to the scoreboard.
class Scoreboard {
public:
    // Adds score (negative lowers it) to the stored game score.
    static void SetScore(int score);
};

}  // namespace DanfelHub
