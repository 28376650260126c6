/*
 * Owns the one strip in progress, from the start of taping to the finger's release. _currentTape
 * links the steps: CreateTape sets it, Update refits that strip each frame, and PasteTape settles
 * it and clears it, so with no strip the last two do nothing. The strip's local z scale carries
 * its length from Update to the check on release.
 */
#include "game/taping/tape_creator.h"

#include <cstdio>

#include <glm/geometric.hpp>

#include "game/taping/tape.h"
#include "game/taping/tape_machine_controller.h"
#include "game/ui/input_manager.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"

REGISTER_COMPONENT(TapeCreator);

namespace {

// The instantiated root the strip was created under (the strip itself when it has none).
SceneObject* StripRoot(Tape* tape) {
    Transform* parent = tape->transform().parent();
    return parent ? parent->sceneObject() : tape->sceneObject();
}

}  // namespace

void TapeCreator::OnEnable() {
    TapeMachineController::OnStartedTaping.Add(this, &TapeCreator::CreateTape);
    InputManager::OnPointerUp.Add(this, &TapeCreator::PasteTape);
}

void TapeCreator::OnDisable() {
    TapeMachineController::OnStartedTaping.Remove(this, &TapeCreator::CreateTape);
    InputManager::OnPointerUp.Remove(this, &TapeCreator::PasteTape);
}

Vec3 TapeCreator::MachinePosition() const { return _tapeMachine ? _tapeMachine->position() : Vec3(0.f); }

void TapeCreator::CreateTape() {
    if (!_tapePrefab) {
        Log::Error("TapeCreator on '" + sceneObject()->name() + "' has no tape template");
        return;
    }
    // A strip still being laid is finished first rather than left half made.
    if (_currentTape) PasteTape();
    // The identity rotation is only a starting value; Update turns the strip once the machine has
    // moved.
    SceneObject* root = Instantiate(_tapePrefab.get(), MachinePosition(), Quat(1.f, 0.f, 0.f, 0.f));
    if (!root) return;
    Tape* tape = root->GetComponentInChildren<Tape>();
    if (!tape) {
        Log::Error("The tape template '" + _tapePrefab->name() + "' holds no Tape");
        // Without this the useless instance would stay in the scene.
        Destroy(root);
        return;
    }
    _currentTape.Reset(tape);
    // This end stays fixed while the strip is laid. The template's x and y scale are kept as well,
    // so stretching changes z alone.
    _firstPos = MachinePosition();
    _firstScale = tape->transform().localScale();
}

void TapeCreator::Update() {
    Tape* tape = _currentTape.get();
    if (!tape) return;
    const Vec3 machine = MachinePosition();
    // From (0, 0, 0) to (0.3, 0.4, 0) the length is 0.5 and the direction below is (0.6, 0.8, 0).
    const float length = glm::distance(_firstPos, machine);
    Transform& strip = tape->transform();
    strip.SetLocalScale(Vec3(_firstScale.x, _firstScale.y, length));
    // A zero direction leaves the strip unturned.
    if (length > 1e-5f) strip.SetRotation(math::LookRotation((machine - _firstPos) / length));
    else strip.SetRotation(Quat(1.f, 0.f, 0.f, 0.f));
    if (_tapeAudio) {
        // The sound runs only while the strip grows; holding still or moving back pauses it, and
        // growing again resumes it.
        if (length - _lastLenght > 0.f) {
            if (!_tapeAudio->isPlaying()) _tapeAudio->Play();
        } else if (_tapeAudio->isPlaying()) {
            _tapeAudio->Pause();
        }
    }
    _lastLenght = length;
}

void TapeCreator::PasteTape() {
    Tape* tape = _currentTape.get();
    if (!tape) return;
    if (_tapeAudio) _tapeAudio->Stop();
    // A scale of 0.25 is thrown away, while exactly 0.3 is kept.
    if (tape->transform().localScale().z < kMinLength) {
        Destroy(StripRoot(tape));
        OnDiscardedTape.Raise();
    } else {
        // The strip's length in the log lets a headless run compare plays.
        char line[64];
        std::snprintf(line, sizeof line, "Tape laid: length %.3f", tape->transform().localScale().z);
        Log::Info(line);
        // The strip raises its own OnPasted a physics step later, so listeners of OnCreatedTape
        // hear of it first.
        tape->Paste();
        OnCreatedTape.Raise(tape);
    }
    // From here Update leaves the strip alone, so a pasted one no longer follows the machine.
    _currentTape.Reset();
}
