/*
 * Draws names and flags at random from two lists. Awake publishes the component through Instance,
 * which is how Player reaches it, and adds the lines of the text asset to the nicknames.
 */
#include "game/unplaced/player_generator.h"

#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/util/random.h"

namespace DanfelHub {

REGISTER_COMPONENT_AS(PlayerGenerator, "PlayerGenerator");

void PlayerGenerator::Awake() {
    Instance.Reset(this);
    if (!nicknameAsset) {
        Log::Error("PlayerGenerator has no nickname list; opponents keep the names set in the scene.");
        return;
    }
    // Appends, so nicknames already set in the scene stay in the draw.
    for (auto& name : SplitLines(nicknameAsset->text)) nicknames.push_back(name);
}

std::string PlayerGenerator::GetPlayerName() const {
    if (nicknames.empty()) return {};
    return nicknames[Random::Range(0, static_cast<int>(nicknames.size()))];
}

Sprite* PlayerGenerator::GetPlayerFlag() const {
    if (flags.empty()) return nullptr;
    return flags[Random::Range(0, static_cast<int>(flags.size()))].get();
}

// Name and flag are drawn independently, and either may be empty when its list is.
DanfelPlayer PlayerGenerator::GetPlayer() const {
    DanfelPlayer player;
    player.playerName = GetPlayerName();
    player.flag.Reset(GetPlayerFlag());
    return player;
}

// "a\nb\n" gives "a", "b" and an empty piece, since the search after the last line feed starts at
// the end of the text. Empty text gives one empty piece.
std::vector<std::string> PlayerGenerator::SplitLines(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace DanfelHub
