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
    // Brisk: the player waits through the whole flight after Start, so pop,
    // glide and shrink together take about a second.
    static constexpr float kPopTime = 0.25f;
    static constexpr float kGlideTime = 0.7f;
    static constexpr float kShrinkTime = 0.2f;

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
