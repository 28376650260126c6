/*
 * Forwards each request to the PlayerGenerator held in its static Instance. Without one an error
 * is logged and the caller gets a default DanfelPlayer, an empty name or a null flag.
 */
#include "game/unplaced/player.h"

#include "game/unplaced/player_generator.h"
#include "platform/log/log.h"

namespace DanfelHub {

namespace {

// Looked up anew on each call, so a generator created later is picked up.
PlayerGenerator* Generator() {
    PlayerGenerator* generator = PlayerGenerator::Instance.get();
    if (!generator) Log::Error("Player: there is no PlayerGenerator in the scene.");
    return generator;
}

}  // namespace

DanfelPlayer Player::GetRandomPlayer() {
    PlayerGenerator* generator = Generator();
    return generator ? generator->GetPlayer() : DanfelPlayer{};
}

std::string Player::GetRandomPlayerName() {
    PlayerGenerator* generator = Generator();
    return generator ? generator->GetPlayerName() : std::string{};
}

Sprite* Player::GetRandomFlag() {
    PlayerGenerator* generator = Generator();
    return generator ? generator->GetPlayerFlag() : nullptr;
}

}  // namespace DanfelHub
