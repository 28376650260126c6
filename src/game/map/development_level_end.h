#pragma once
#include "game/level/level_loader.h"
#include "game/map/map_controller.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

class LevelSettings;

// Makes the loop's development keys end the level being played on the map.
// W and F report a win or a fail straight to the loop, which counts it; on
// the map the level would stay on screen, as only the end of its own run
// takes the player back. So when a win or a fail reaches the loop while a
// level is there and its run has not ended by itself, the wall is painted
// as its picture (a win) or the picture's negative (a fail), scored, and the
// map controller brings the player back, as after a played level; a win
// also ends the first level's tutorial, as a played win does. Nothing is
// paid: the keys only say how the level ended.
class DevelopmentLevelEnd : public Component {
public:
    Ref<MapController> _mapController;
    FIELDS(_mapController)

    // Paints the level's wall, texel for texel, with its reference picture
    // or with the picture's negative.
    static void PaintAsPictured(LevelSettings& level, bool negative = false);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RunEnded() { _ended = true; }
    void LevelLoaded(const LevelLoader::DTO&);
    void Won() { End(true); }
    void Failed() { End(false); }
    void End(bool won);

    // The level's own run ended it (or a key already did): nothing to end.
    bool _ended = true;
};
