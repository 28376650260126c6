/*
 * Steps through a ring of menus, one step for each change request. _uiIndex keeps counting up and
 * is wrapped only when read, through GetCurrentUIIndex. Requests come from the static OnChangeUI
 * event, from the game's start or from a development key, and all end in ChangeUIMenu. The
 * transition panel is driven separately through its ITransition and does not move the ring.
 */
#include "game/core/ui_loop.h"

#include <string>

#include "game/core/central.h"
#include "game/core/danfel_event_handler.h"
#include "game/core/i_transition.h"
#include "game/core/loop_index.h"
#include "game/core/ui_object.h"
#include "game/util/development_keys.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

namespace DF::Loader {

using DanfelHub::Central;
using DF::Handlers::DanfelEventHandler;

void UI_Loop::OnEnable() {
    Central::OnGameStartedHandler.Add(this, &UI_Loop::OnGameStarted);
    DanfelEventHandler::OnShowTransition.Add(this, &UI_Loop::TransitionAction);
    OnChangeUI.Add(this, &UI_Loop::ChangeUIMenu);
}

void UI_Loop::OnDisable() {
    Central::OnGameStartedHandler.Remove(this, &UI_Loop::OnGameStarted);
    DanfelEventHandler::OnShowTransition.Remove(this, &UI_Loop::TransitionAction);
    OnChangeUI.Remove(this, &UI_Loop::ChangeUIMenu);
}

void UI_Loop::Update() {
    if (DevelopmentKeys::Down(Key::U)) ChangeUIMenu(true);
}

// With three menus, _uiIndex 3 gives place 0. The starting -1 gives place 2, the last menu, though
// none has been opened yet; an empty list gives -1.
int UI_Loop::GetCurrentUIIndex() const { return DF::Looper::WrapIndex(_uiIndex, static_cast<int>(uILoop.size())); }

void UI_Loop::ChangeUIMenu(bool closeOthers) {
    int count = static_cast<int>(uILoop.size());
    if (count == 0) {
        Log::Error("UI_Loop has no menus; nothing opens.");
        return;
    }
    // Each skipped menu is a step of the ring too; after a full turn with
    // nothing that may open, give up rather than spin forever.
    for (int tried = 0; tried < count; ++tried) {
        if (closeOthers)
            for (auto& menu : uILoop)
                if (menu) menu->CloseMenu();
        // Stepping before opening makes the first change open menu 0. A full turn without success
        // adds the menu count, so the ring ends at the place it began, but with closeOthers the
        // menus are left closed.
        ++_uiIndex;
        UIObject* menu = uILoop[GetCurrentUIIndex()].get();
        if (!menu) {
            Log::Error("UI_Loop menu " + std::to_string(GetCurrentUIIndex()) + " is missing; it is skipped.");
            continue;
        }
        // unlockQueue matters only when useUnlockQueue is set; other menus open at any level
        // number.
        if (menu->useUnlockQueue && !menu->IsUnlockableCanvas()) continue;
        menu->OpenMenu();
        return;
    }
    Log::Error("UI_Loop has no menu that may open at this level number; nothing opens.");
}

void UI_Loop::OnGameStarted() { ChangeUIMenu(true); }

// True plays CloseAction and false OpenAction. The panel is switched on first, so it is active
// when its action starts.
void UI_Loop::TransitionAction(bool status) {
    if (!transitionPanel) {
        Log::Error("TRANSITION PANEL BULUNAMADI");
        return;
    }
    transitionPanel->SetActive(true);
    auto* transition = transitionPanel->GetComponent<ITransition>();
    if (!transition) {
        Log::Error("TRANSITION PANEL BULUNAMADI");
        return;
    }
    if (status) transition->CloseAction();
    else transition->OpenAction();
}

// Reopens the menu at the current place without stepping the ring or testing its unlockQueue. The
// index test covers an empty ring, where the place is -1.
void UI_Loop::OnTrasectionComplete() {
    int index = GetCurrentUIIndex();
    if (index >= 0 && uILoop[index]) uILoop[index]->OpenMenu();
    if (!transitionPanel) return;
    if (auto* transition = transitionPanel->GetComponent<ITransition>()) transition->OpenAction();
}

}  // namespace DF::Loader

REGISTER_COMPONENT_AS(DF::Loader::UI_Loop, "UI_Loop");
