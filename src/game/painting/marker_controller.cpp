/*
 * Flies a screen marker from the store to the current level's location as a chain of tweens, each
 * started by the completion of the one before: pop, glide, shrink. World positions are turned into
 * screen points through the main camera, and the caller's callback runs after the shrink, or at
 * once when a part is missing.
 */
#include "game/painting/marker_controller.h"

#include "game/core/central.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(MarkerController);

Transform* MarkerController::NextLocation() const {
    const int count = static_cast<int>(_locations.size());
    if (count == 0) return nullptr;
    const int n = DanfelHub::Central::GetLevelNo();
    // Level numbers start at 1 and wrap. With 4 locations, level 5 gives index 0; level 0 gives -1
    // % 4 = -1, and adding count brings it to 3 rather than a negative index.
    const int index = ((n - 1) % count + count) % count;
    return _locations[index].get();
}

Vec3 MarkerController::ScreenPointOf(const Transform& world) const {
    const Camera* camera = Camera::main();
    const Vec3 screen = camera ? camera->WorldToScreenPoint(world.position()) : world.position();
    // Only x and y come from the projection; the marker keeps its own z.
    return Vec3(screen.x, screen.y, _marker ? _marker->position().z : 0.f);
}

void MarkerController::PlaceAtScreenPointOf(const Transform& world) { _marker->SetPosition(ScreenPointOf(world)); }

void MarkerController::GoToNextLocation(std::function<void()> onComplated) {
    Transform* next = NextLocation();
    if (!_marker || !_store || !next) {
        // Without its parts the flight cannot run; the level must still go on.
        Log::Error("MarkerController: marker, store or the next location is missing");
        if (onComplated) onComplated();
        return;
    }
    PlaceAtScreenPointOf(*_store);
    _marker->sceneObject()->SetActive(true);
    _marker->SetLocalScale(Vec3(0.f));
    Ref<MarkerController> self(this);
    Ref<Transform> target(next);
    TweenScale(*_marker, Vec3(1.f), kPopTime).SetEase(Ease::OutBack).OnComplete([self, target, onComplated] {
        // The marker or this component may be gone by the time a tween ends, so each step tests
        // its references again.
        if (!self || !self->_marker) return;
        // Where the location is on screen now, not where it was when the flight began.
        const Vec3 end = target ? self->ScreenPointOf(*target) : self->_marker->position();
        TweenMove(*self->_marker, end, kGlideTime).SetEase(Ease::OutSine).OnComplete([self, onComplated] {
            if (!self || !self->_marker) return;
            TweenScale(*self->_marker, Vec3(0.f), kShrinkTime).OnComplete([self, onComplated] {
                if (onComplated) onComplated();
                // Tested once more because the callback has just run and may have destroyed either
                // object.
                if (self && self->_marker) self->_marker->sceneObject()->SetActive(false);
            });
        });
    });
}
