/*
 * Looks upward from the panel's object for a menu ring and returns its flag; without a ring it
 * logs an error and answers false.
 */
#include "game/extras/panel_loop.h"

#include "platform/log/log.h"
#include "platform/object/scene_object.h"

bool PanelUsesTransition(const Component& panelPart) {
    auto* loop = panelPart.sceneObject()->GetComponentInParent<DF::Loader::UI_Loop>();
    if (!loop) {
        Log::Error("'" + panelPart.sceneObject()->name() + "' has no UI_Loop above it; the level changes without the transition.");
        return false;
    }
    return loop->useTransition;
}
