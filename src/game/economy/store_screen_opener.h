#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// Shows the store screen when the main menu's store button is pressed and
// hides it again on the screen's back button. It sits on an object that
// stays active, since the screen it opens is hidden while closed.
class StoreScreenOpener : public Component {
public:
    Ref<SceneObject> _storeUI;
    FIELDS(_storeUI)

    void OpenStoreUI();
    void CloseStoreUI();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
