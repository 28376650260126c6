#pragma once
#include <string>

#include "game/level/level_settings.h"
#include "platform/loop/event.h"
#include "platform/loop/routine.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"

class Collider;
class LevelPanelController;

// A level zone on the map. It holds its level as a template; when the
// player has stood in the open zone until the panel's ring filled, it
// announces the zone (the popup opens); when start is pressed for its level,
// it covers the screen and creates the level. After a won level the zone is
// blocked for 60 s, counted down by LevelTimers.
class LevelLoader : public Component {
public:
    static constexpr float kBlockingTime = 60.f;
    static constexpr const char* kFirstHouseTag = "First House";

    struct DTO {
        Ref<LevelSettings> levelSettings;
        Ref<Transform> levelPanelTransform;
    };

    // The player stayed in an open zone until its ring filled; levelSettings
    // is the zone's template, levelPanelTransform its panel.
    static inline Event<const DTO&> OnEnteredZone;
    // A level was created; levelSettings is the new instance.
    static inline Event<const DTO&> OnLoadedLevel;

    Ref<LevelSettings> _level;
    float _blockingTimer = 0.f;
    bool _isLoadedLevel = false;
    bool _isOpenZone = true;
    Ref<LevelPanelController> _levelPanelController;
    FIELDS(_level)

    LevelSettings* Level() const { return _level.get(); }
    bool IsOpenZone() const { return _isOpenZone; }
    bool IsLoadedLevel() const { return _isLoadedLevel; }
    float BlockingTimer() const { return _blockingTimer; }
    // The level this zone created and that is still there.
    LevelSettings* LoadedInstance() const { return _loadedInstance.get(); }

    // Loads the level when it is this zone's own (the popup's start).
    void LoadLevel(LevelSettings* levelSettings);
    // Creates the level at once, without covering the screen.
    void LoadFirstLevel();
    void OpenZone();
    // On the way back to the map: blocks the zone after a win of its level.
    void CloseZone();
    void RunTimer();

    // Whether this zone's level has been won at least once on this map (kept
    // per map and zone in the settings store).
    bool IsPlayed() const;
    // "PlayedLevel_<map number>_<zone name>". The map number is the one the
    // map controller shows: the stored "SavedMap", unless that map could not
    // be built (only one map is shown at a time, and it is that one), so
    // when the maps come round again each house is won afresh; the zone name
    // is the one its map file gives it.
    std::string PlayedKey() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    Routine StartFirstLevelAtEndOfFrame();
    void CreateLevel();
    bool LoadedLevelWasWon() const;
    void RaiseEnteredZone();

    Ref<LevelSettings> _loadedInstance;
    // Whether the player stands in the zone's trigger, open or blocked.
    bool _playerInZone = false;
};
