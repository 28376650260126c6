/*
 * Gives both mode hooks empty bodies, so a mode may override either.
 */
#include "game/level/gameplay_mode.h"

namespace Gameplay::Mode {

void GameplayMode::OnEnter(const Item::MenuItem::DTO*) {}

void GameplayMode::OnExit() {}

}  // namespace Gameplay::Mode
