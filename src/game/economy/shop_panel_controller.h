#pragma once
#include "game/shared/zone_fill_ring.h"
#include "platform/loop/event.h"

class Collider;

// The shop zone on the map: the ring is always armed; once it fills the
// shop opens and the ring is reset, ready for the next visit. A visit ends
// when the player walks out: the map hides for the shop and shows again
// when it closes, and a player still standing in the zone is not taken
// back into the shop by that.
class ShopPanelController : public ZoneFillRing {
public:
    static inline Event<> OnEnteredZone;

    FIELDS(_fill)

    bool CanFill() const override { return true; }

protected:
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    bool _visitDone = false;  // the shop opened on this visit; set until the player walks out
};
