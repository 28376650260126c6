#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// The level's lights normally, the game lights while the player is in the shop.
class LightController : public Component {
public:
    Ref<SceneObject> _gameLight;
    Ref<SceneObject> _levelLight;
    FIELDS(_gameLight, _levelLight)

    void OpenGameLight();
    void OpenLevelLight();

protected:
    void Awake() override { OpenLevelLight(); }
    void OnEnable() override;
    void OnDisable() override;
};
