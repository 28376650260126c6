#pragma once
#include "game/extras/win_panel_manuel_pass.h"

// The win panel's next button in the map game. The map is already back
// behind the panel (the player beside the level's panel, its zone blocked,
// the coins flying), so next commits the coins, lets the level-complete
// show play and only closes the panel. Loading the level content again, as
// the plain pass asks, would rebuild the whole map: the character back at
// its start and the zones' blocks and the coins lost.
class WinPanelMapPass : public WinPanelManuelPass {
public:
    void OnClickAfterButtonDelay() override;
};
