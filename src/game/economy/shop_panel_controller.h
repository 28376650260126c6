#pragma once
#include "game/map/zone_fill_ring.h"
#include "platform/loop/event.h"

class Collider;

// The shop zone on the map: the ring is always armed; once it fills the
// shop opens and the ring is reset, ready for the next visit.
class ShopPanelController : public ZoneFillRing {
public:
    static inline Event<> OnEnteredZone;

    FIELDS(_fill)

    bool CanFill() const override { return true; }

protected:
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};
