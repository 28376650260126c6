/*
 * Alternates between work and ripping: Start initialises the gameplay modes, a rip closes them and
 * runs the curler, and the curler's finish event initialises them again, with _isRipping marking
 * the time between.
 */
#include "game/workbench/workbench_session.h"

#include "platform/log/log.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(WorkbenchSession);

void WorkbenchSession::Awake() {
    if (_ripButton) _ripButton->onClick.AddListener(this, &WorkbenchSession::RipTapes);
}

void WorkbenchSession::OnDestroy() {
    if (_ripButton) _ripButton->onClick.RemoveListener(this, &WorkbenchSession::RipTapes);
}

void WorkbenchSession::OnEnable() {
    if (_tapeCurler) _tapeCurler->OnFinishedCurling.Add(this, &WorkbenchSession::OnFinishedCurling);
}

void WorkbenchSession::OnDisable() {
    if (_tapeCurler) _tapeCurler->OnFinishedCurling.Remove(this, &WorkbenchSession::OnFinishedCurling);
}

void WorkbenchSession::Start() {
    if (!_gameplayModeManager) {
        Log::Error("WorkbenchSession on '" + sceneObject()->name() + "' has no gameplay mode manager");
        return;
    }
    _gameplayModeManager->Init();
}

void WorkbenchSession::RipTapes() {
    if (_isRipping || !_gameplayModeManager || !_tapeCurler) return;
    // Set before Run, so a finish raised within that call would still pass the check in
    // OnFinishedCurling.
    _isRipping = true;
    Log::Info("Workbench: ripping the tapes; drag down to pull them off");
    // As at the end of a level: no tool listens while the tapes come off.
    _gameplayModeManager->CloseAllModes();
    _tapeCurler->Run();
}

void WorkbenchSession::OnFinishedCurling() {
    // Only a finish that follows RipTapes counts; one from a curl started elsewhere leaves the
    // modes as they are.
    if (!_isRipping) return;
    _isRipping = false;
    Log::Info("Workbench: the tapes are off");
    if (_gameplayModeManager) _gameplayModeManager->Init();
}
