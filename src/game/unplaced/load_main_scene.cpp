/*
 * Leaves it to the ILooper component on the same object to decide what going to the main menu
 * means; without one, the call logs an error and ends.
 */
#include "game/unplaced/load_main_scene.h"

#include "game/core/i_looper.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

namespace DF::Loader {

void LoadMainScene::Load() {
    auto* looper = GetComponent<DF::Looper::ILooper>();
    if (!looper) {
        Log::Error("LOOP SİSTEMİ EKLEYİNİZ...");
        return;
    }
    looper->LoadMainMenu();
}

}  // namespace DF::Loader

REGISTER_COMPONENT_AS(DF::Loader::LoadMainScene, "LoadMainScene");
