#pragma once
#include <functional>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"

// Shows the way to the next job: a screen marker pops up over the store,
// glides to the place of the level being played and shrinks away.
class MarkerController : public Component {
public:
    // Pop, glide and shrink: two seconds in all, which the go-to-level step
    // waits for before the wall is worked on.
    static constexpr float kPopTime = 0.4f;
    static constexpr float kGlideTime = 1.2f;
    static constexpr float kShrinkTime = 0.4f;

    Ref<Transform> _marker;  // a UI object: world x, y are screen pixels
    Ref<Transform> _store;
    std::vector<Ref<Transform>> _locations;  // one per level, in level order; wraps around
    FIELDS(_marker, _store, _locations)

    // Runs the marker's flight and calls onComplated (may be empty) at its end.
    void GoToNextLocation(std::function<void()> onComplated);

private:
    Transform* NextLocation() const;
    void PlaceAtScreenPointOf(const Transform& world);
    Vec3 ScreenPointOf(const Transform& world) const;
};
