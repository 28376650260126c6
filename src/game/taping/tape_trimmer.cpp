/*
 * Keeps a stack of pasted strips: a created strip goes on the end, and an undo takes from the end
 * and passes the strip to the curler. Events from the mode manager show or hide the button and
 * empty the stack. Changes to the stack also update whether the button can be pressed.
 */
#include "game/taping/tape_trimmer.h"

#include "game/extras/haptic.h"
#include "game/level/gameplay_mode_manager.h"
#include "game/level/gameplay_mode_taping.h"
#include "game/taping/tape.h"
#include "game/taping/tape_creator.h"
#include "game/taping/tape_curler.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(TapeTrimmer);

void TapeTrimmer::Awake() {
    _createdTapes.clear();
    SetButtonInteractable(false);
    // Added in Awake, so disabling and enabling the component does not add a second click
    // listener.
    if (_undoButton) _undoButton->onClick.AddListener(this, &TapeTrimmer::RemoveTape);
}

void TapeTrimmer::OnEnable() {
    TapeCreator::OnCreatedTape.Add(this, &TapeTrimmer::SaveTape);
    Gameplay::GameplayModeManager::OnChangedMode.Add(this, &TapeTrimmer::OpenCloseUndoButton);
    Gameplay::GameplayModeManager::OnFinishedGameplay.Add(this, &TapeTrimmer::UnloadList);
}

void TapeTrimmer::OnDisable() {
    TapeCreator::OnCreatedTape.Remove(this, &TapeTrimmer::SaveTape);
    Gameplay::GameplayModeManager::OnChangedMode.Remove(this, &TapeTrimmer::OpenCloseUndoButton);
    Gameplay::GameplayModeManager::OnFinishedGameplay.Remove(this, &TapeTrimmer::UnloadList);
}

void TapeTrimmer::SetButtonInteractable(bool on) {
    if (_undoButton) _undoButton->SetInteractable(on);
}

void TapeTrimmer::SaveTape(Tape* tape) {
    if (!tape) return;
    _createdTapes.emplace_back(tape);
    SetButtonInteractable(true);
}

void TapeTrimmer::RemoveTape() {
    DanfelHub::Haptic::Selection();
    // Strips that went some other way are forgotten rather than undone twice.
    while (!_createdTapes.empty() && !_createdTapes.back()) _createdTapes.pop_back();
    // With strips A and a vanished B, the loop drops B and A is undone; with B alone, nothing is
    // left to undo.
    if (_createdTapes.empty()) {
        SetButtonInteractable(false);
        return;
    }
    Tape* last = _createdTapes.back().get();
    _createdTapes.pop_back();
    if (_tapeCurler) _tapeCurler->RunForSelected(last);
    else Log::Error("TapeTrimmer on '" + sceneObject()->name() + "' has no TapeCurler to take the strip off");
    if (_createdTapes.empty()) SetButtonInteractable(false);
    // Raised last, so listeners already find the strip gone from createdTapes().
    OnUndoTape.Raise();
}

void TapeTrimmer::OpenCloseUndoButton(Gameplay::Mode::GameplayMode* mode) {
    if (!_undoButton) return;
    // Hiding the button leaves the list alone, so strips can still be undone on a return to
    // taping.
    _undoButton->sceneObject()->SetActive(Gameplay::Mode::TapingMode::Is(mode));
}

void TapeTrimmer::UnloadList() {
    _createdTapes.clear();
    SetButtonInteractable(false);
}
