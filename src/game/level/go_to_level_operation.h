#pragma once
#include "game/level/operation.h"
#include "game/painting/marker_controller.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// The first step: behind a screen cover the store makes way for the island,
// the marker flies from the store to the level's place, and the screen is
// covered again for the next step to reveal.
class GoToLevelOperation : public Operation {
public:
    static constexpr float kOpenDelay = 0.1f;  // a beat on the closed cover before it opens on the island

    Ref<SceneObject> _store;
    Ref<SceneObject> _island;
    Ref<MarkerController> _markerController;
    FIELDS(_store, _island, _markerController)

    void OnEnter() override;
    void OnExit() override;

private:
    void OnClosedScreen();
    void OnOpenedScreen();
    void OnGoneLocation();
};
