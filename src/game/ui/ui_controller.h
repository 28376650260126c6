#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// Switches the level scene's four screens: the level-start screen until
// gameplay starts, then the level screen (the tool menu) for the rest of the
// level; the shop and the store each take the level-start screen's place and
// give it back when they close. A screen the level has not got is skipped.
class UIController : public Component {
public:
    Ref<SceneObject> _levelStartUI;
    Ref<SceneObject> _levelUI;
    Ref<SceneObject> _shopUI;
    Ref<SceneObject> _storeUI;
    FIELDS(_levelStartUI, _levelUI, _shopUI, _storeUI)

    void OpenLevelStartUI();
    void CloseLevelStartUI();
    void OpenShopUI();
    void CloseShopUI();
    void OpenStoreUI();
    void CloseStoreUI();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { OpenLevelStartUI(); }

private:
    static void Swap(const Ref<SceneObject>& hide, const Ref<SceneObject>& show);
};
