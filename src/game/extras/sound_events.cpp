/*
 * Listens to game and button events and answers each with a cue. Most handlers play straight away;
 * the brush and the coins also look at how long ago they were last heard, on a clock that Update
 * advances by unscaled time.
 */
#include "game/extras/sound_events.h"

#include "game/economy/money_spawner.h"
#include "game/extras/sound_library.h"
#include "game/extras/sound_management.h"
#include "game/painting/brush_controller.h"
#include "game/taping/tape_trimmer.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/ui/button.h"

namespace DanfelHub {

// Each coin of a bale climbs a step; a bale longer than the scale would end on repeats.
static_assert(kCoinSteps == MoneySpawner::kCoinsPerBale);

// The events are static and can outlive this component, so each Add here needs its matching Remove
// in OnDisable.
void SoundEvents::OnEnable() {
    Tape::OnPasted.Add(this, &SoundEvents::OnPasted);
    TapeTrimmer::OnUndoTape.Add(this, &SoundEvents::OnUndoTape);
    BrushController::OnBrushFilled.Add(this, &SoundEvents::OnBrushFilled);
    Money::OnCollected.Add(this, &SoundEvents::OnCollected);
    MoneySpawner::OnCollectedAllMoneys.Add(this, &SoundEvents::OnCollectedAll);
    LevelLoader::OnEnteredZone.Add(this, &SoundEvents::OnEnteredZone);
    Button::OnAnyClicked.Add(this, &SoundEvents::OnAnyClicked);
    Button::OnRefusedPress.Add(this, &SoundEvents::OnRefusedPress);
}

void SoundEvents::OnDisable() {
    Tape::OnPasted.Remove(this, &SoundEvents::OnPasted);
    TapeTrimmer::OnUndoTape.Remove(this, &SoundEvents::OnUndoTape);
    BrushController::OnBrushFilled.Remove(this, &SoundEvents::OnBrushFilled);
    Money::OnCollected.Remove(this, &SoundEvents::OnCollected);
    MoneySpawner::OnCollectedAllMoneys.Remove(this, &SoundEvents::OnCollectedAll);
    LevelLoader::OnEnteredZone.Remove(this, &SoundEvents::OnEnteredZone);
    Button::OnAnyClicked.Remove(this, &SoundEvents::OnAnyClicked);
    Button::OnRefusedPress.Remove(this, &SoundEvents::OnRefusedPress);
}

void SoundEvents::OnPasted(const Tape::DTO&) {
    PlayCue(SoundCue::TapeLaid);
    PlayCue(SoundCue::TapeTorn);
}

void SoundEvents::OnUndoTape() { PlayCue(SoundCue::TapeUndo); }

void SoundEvents::OnBrushFilled() {
    // A brush held full from time 0 sounds at 0 and again from 0.9 on. After more than 0.2 without
    // a raise the next one sounds at once, even if the last sound was only 0.3 ago.
    if (_time - _lastFillRaise > kFillGap || _time - _lastFillSound >= kFillRepeat) {
        PlayCue(SoundCue::Fill);
        _lastFillSound = _time;
    }
    // Noted on silent raises too, since the gap is measured between raises and not between sounds.
    _lastFillRaise = _time;
}

void SoundEvents::OnCollected(const Money::DTO&) {
    // A pause of more than 1.5 seconds drops back to the first step. Coins at 0, 1 and 3 seconds
    // play steps 0, 1 and 0.
    if (_time - _lastCoin > kBaleGap) _coinsInBale = 0;
    _lastCoin = _time;
    PlayCoin(_coinsInBale++);
}

// The next bale starts from the bottom even if its first coin comes within the gap.
void SoundEvents::OnCollectedAll() { _coinsInBale = 0; }

void SoundEvents::OnEnteredZone(const LevelLoader::DTO&) { PlayCue(SoundCue::Popup); }

void SoundEvents::OnAnyClicked(Button*) {
    // Panel buttons play the click themselves; one tap is one click.
    SoundManagement* manager = SoundManagement::Instance.get();
    if (manager && !manager->PlayedClickThisFrame()) manager->PlayButtonClick();
}

void SoundEvents::OnRefusedPress(Button*) { PlayCue(SoundCue::Refused); }

}  // namespace DanfelHub

REGISTER_COMPONENT_AS(DanfelHub::SoundEvents, "SoundEvents");
