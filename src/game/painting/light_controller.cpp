#include "game/painting/light_controller.h"

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(LightController);

void LightController::OpenGameLight() {
    if (_levelLight) _levelLight->SetActive(false);
    if (_gameLight) _gameLight->SetActive(true);
}

void LightController::OpenLevelLight() {
    if (_gameLight) _gameLight->SetActive(false);
    if (_levelLight) _levelLight->SetActive(true);
}
