#pragma once
#include <vector>

#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "platform/loop/event.h"
#include "platform/loop/routine.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// Shows the current map (a house): picks it from the stored "SavedMap",
// hides it and the character while a level is played, brings them back
// with the character beside the level's panel, and replaces the map by the
// next one when the next-map panel is entered. Exactly one map exists.
class MapController : public Component {
public:
    static constexpr const char* kSavedMapKey = "SavedMap";
    static constexpr const char* kPlayerTag = "Player";
    // Where the character comes back, beside the played level's panel.
    static constexpr float kBesidePanel = 2.2f;

    // The map is back after a level, the screen still covered.
    static inline Event<> OnOpeningMap;
    // The screen has opened on the map after a level.
    static inline Event<> OnOpenedMap;
    // The next map is there, the screen still covered.
    static inline Event<> OnLoadingNextMap;
    // The screen has opened on the next map.
    static inline Event<> OnLoadedNextMap;

    std::vector<Ref<SceneObject>> _maps;
    Ref<SceneObject> _player;
    Ref<SceneObject> _currentMap;
    Vec3 _levelPanelPos{0.f};
    Ref<LevelSettings> _currentLevel;
    Vec3 _firstPlayerPos{0.f};
    Quat _firstPlayerRot{1.f, 0.f, 0.f, 0.f};
    FIELDS(_maps)

    // The stored map number; rises by one per map finished.
    static int MapIndex();
    static void SetMapIndex(int value);
    // The template in use for a map number: the maps repeat in a cycle, and a
    // negative number still names one of them.
    static int TemplateIndex(int mapIndex, int mapCount);

    void GoToLevel(const LevelLoader::DTO& dto);
    void GoToMap();
    // Loads the next map (the next-map panel's zone action).
    void LoadNextLevel();
    void CloseMap();
    void OpenMap();
    // The shop's hooks: the shop is a set of its own, so whatever the player
    // left for it hides (the map, or the level on its start screen) and the
    // same comes back when it closes.
    void HideForShop();
    void ShowAfterShop();
    // The fail panel's restart: the level lost last is played again at once,
    // a fresh copy from its zone, covered and on its start screen.
    void ReplayLevel();
    // The next map number after `mapIndex`: one more, and at the largest int
    // the smallest number naming the template that one more would name, so
    // the maps still come round in their order.
    static int NextMapIndex(int mapIndex, int mapCount);

    SceneObject* CurrentMap() const { return _currentMap.get(); }
    // The map index of the map shown: the stored one, or, when that map
    // could not be built, the index of the next one that could. Its zones
    // store their wins under it, and the next map follows it.
    int ShownMapIndex() const { return _shownMapIndex; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _shownMapIndex = 0;
    // Instantiates the template for MapIndex under this object.
    void ShowStoredMap();
    void ReturnToMapCovered();
    void ShowNextMapCovered();
    Routine ReplayWhenUncovered();

    // The zone whose level was played last, for a restart.
    Ref<LevelLoader> _lastZone;
};
