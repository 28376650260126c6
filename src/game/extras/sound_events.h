#pragma once
#include "game/economy/money.h"
#include "game/level/level_loader.h"
#include "game/taping/tape.h"
#include "platform/object/component.h"

class Button;

namespace DanfelHub {

// Gives the events a player makes or earns their sounds: a strip laid
// (pressed on and torn off the roll), an undo, the brush filled, a coin
// picked up (each coin of a bale a step higher), a start upgrade bought,
// the level popup opening, every button tap, and a tap on a button the
// coins do not reach yet. Sounds played where they happen (a stencil
// pressed, a strip ripped, the count-up, a purchase, an upgrade, the level's
// end) go through PlayCue at that spot.
class SoundEvents : public Component {
public:
    // Coins picked up further apart than this start a new climb.
    static constexpr float kBaleGap = 1.5f;
    // The brush reports itself filled every frame it is held full: a new fill
    // starts after a gap this long, and a held one bubbles again this often.
    static constexpr float kFillGap = 0.2f;
    static constexpr float kFillRepeat = 0.9f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { _time += Time::unscaledDeltaTime(); }

private:
    void OnPasted(const Tape::DTO& dto);
    void OnUndoTape();
    void OnBrushFilled();
    void OnCollected(const Money::DTO& dto);
    void OnCollectedAll();
    void OnEnteredZone(const LevelLoader::DTO& dto);
    void OnAnyClicked(Button* button);
    void OnRefusedPress(Button* button);

    float _time = 0.f;
    float _lastCoin = -1000.f;
    int _coinsInBale = 0;
    float _lastFillRaise = -1000.f;
    float _lastFillSound = -1000.f;
};

}  // namespace DanfelHub
