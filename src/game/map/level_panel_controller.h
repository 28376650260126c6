#pragma once
#include <functional>
#include <string>

#include "game/shared/zone_fill_ring.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/render/world_text.h"

class LevelLoader;

// A level zone's panel on the map: the ring the player waits on, and the
// overlay with its countdown while the zone is blocked after a win. The
// zone (LevelLoader) decides when the ring runs and when the panel blocks.
class LevelPanelController : public ZoneFillRing {
public:
    Ref<SceneObject> _block;
    Ref<WorldText> _blockTimeText;
    Ref<LevelLoader> _levelLoader;
    FIELDS(_fill, _block, _blockTimeText)

    bool IsBlock() const { return _isBlock; }
    bool CanFill() const override;

    // Runs the ring; onComplate is called when it has filled.
    void StartFillTimer(std::function<void()> onComplate);
    void CloseFill();
    void OpenBlocking();
    void CloseBlocking();
    // Shows the remaining seconds as minutes and seconds, "01:00" .. "00:00".
    void UpdateBlockingTimeText(float remainingTime);

    static std::string FormatBlockingTime(float remainingTime);

protected:
    void Awake() override;

private:
    bool _isBlock = false;
};
