#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/map/map_file.h"

class AutoplayBot;
class LevelLoader;

// Plays the whole game as a person does, through the real pointer only:
// on each map it walks the character with the stick to the next zone not
// yet won (no teleporting), waits for the ring and the popup, starts the
// level, plays its solution carefully, finishes, waits for the coins to fly
// in, closes an end panel when one opens over the map, buys the next store
// item once the coins reach its price, upgrades a shop stuff when the coins
// cover that too, and walks onto the next-map panel once every zone is won.
// It reads the screen's state (prices, which zone is won) as a player reads
// the screen; it never moves anything itself. However many maps and levels
// the content holds, every map is played once round.
class GameAutoplay {
public:
    struct Summary {
        int levelsPlayed = 0;
        int levelsWon = 0;
        int mapsDone = 0;
        int purchases = 0;
        int upgrades = 0;
        int coinsEarned = 0;  // what the bales paid on the map
        int coinsSpent = 0;
        float walkedSeconds = 0.f;  // game time the stick was held
        bool finished = false;      // every map played round
        std::string stoppedBecause;  // empty when it finished or reached its limit
    };

    explicit GameAutoplay(AutoplayBot& bot);
    ~GameAutoplay();
    GameAutoplay(const GameAutoplay&) = delete;
    GameAutoplay& operator=(const GameAutoplay&) = delete;

    // One line for a person on each thing done ("house1 Zone2: won ...").
    std::function<void(const std::string&)> onStep;

    // From the first scene's start, every map once round; with levelLimit,
    // stops once that many levels are played (and their coins are in).
    // False, with stoppedBecause set, when the game did not answer in time.
    bool PlayAll(std::optional<int> levelLimit = std::nullopt);

    const Summary& summary() const { return _summary; }

private:
    bool Stop(const std::string& why);
    void Step(const std::string& line);
    // The character on the map, the screen open on it.
    bool WaitForMap(float seconds);
    const MapFile* CurrentMapFile();
    LevelLoader* Zone(const std::string& name) const;
    // The zone whose level is up now, or empty.
    std::string ZoneOfLevelUp() const;
    // The first zone in the map's order not won yet, or empty.
    std::string NextZone();
    bool WalkTo(float x, float z, float near, float seconds);
    bool EnterZone(const std::string& zone);
    bool PlayLevelOf(const std::string& zone);
    void CloseEndPanel();
    void Shop();
    bool BuyNextStoreItem();
    bool UpgradeInTheShop();
    bool GoToNextMap();
    // The cheapest item not yet bought in the store (its price), or none.
    std::optional<int> NextStorePrice() const;
    std::optional<int> CheapestUpgrade() const;

    AutoplayBot& _bot;
    Summary _summary;
    std::optional<MapFile> _mapFile;
    bool _openedMap = false;
    bool _coinsIn = false;
    bool _inShop = false;
    bool _showEnded = false;
    std::uint64_t _openedListener = 0, _coinsListener = 0, _enterShopListener = 0, _exitShopListener = 0,
                  _showListener = 0;
};
