#pragma once
#include <vector>

#include "game/level/level_loader.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

class LevelSettings;

// Hides the map's level cursors while a popup, a level or a store screen
// has the player's attention, and shows them again afterwards.
class MapNavigation : public Component {
public:
    static constexpr int kLevelsPerCycle = 20;

    std::vector<Ref<SceneObject>> _targets;
    Ref<SceneObject> _lastTarget;
    FIELDS(_lastTarget)

    void CloseCursors();
    // Shows again the cursors whose level panel is not blocked (and every
    // cursor that belongs to no panel).
    void OpenCursors();
    // Collects the cursors of the map now shown, then opens them.
    void UpdateTargets();
    void OpenLastCursor();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectTargets();
    void CloseCursorsOnEnteredZone(const LevelLoader::DTO&);
};
