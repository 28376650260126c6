#pragma once
#include <vector>

#include "game/shared/zone_fill_ring.h"
#include "platform/loop/event.h"
#include "platform/loop/routine.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/render/world_text.h"

class Collider;
class LevelLoader;

// The next-map panel of a map: it shows how many of the map's levels have
// been won ("3/5"); once all have, it plays the next-map show and its ring
// leads on to the next map.
class MapPanelController : public ZoneFillRing {
public:
    static constexpr float kShowBlendTime = 2.f;

    // The player filled the ring of an enterable next-map panel.
    static inline Event<> OnEnteredZone;
    // True when the next-map show starts, false when it ends.
    static inline Event<bool> OnShowedAnimation;

    Ref<WorldText> _completedLevelText;
    Ref<SceneObject> _target;
    bool _isEnterable = false;
    std::vector<Ref<LevelLoader>> _levels;
    int _playedLevelCount = 0;
    FIELDS(_fill, _completedLevelText, _target)

    bool CanFill() const override { return _isEnterable; }

    void UpdateText();
    void CheckEnterable();
    void StartFillTimer();
    void CloseFill();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    Routine ShowNextLevelAnimation();

    bool _showing = false;
};
