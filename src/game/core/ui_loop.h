#pragma once
#include <vector>

#include "game/core/ui_object.h"
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

namespace DF::Loader {

// The ring of full-screen menus: every change closes the menus and opens the
// next one in the list. It also plays the transition panel on request.
class UI_Loop : public Component {
public:
    // closeOthers: close every menu before opening the next.
    static inline Event<bool> OnChangeUI;

    Ref<SceneObject> transitionPanel;
    bool useTransition = false;
    std::vector<Ref<UIObject>> uILoop;
    int _uiIndex = -1;
    FIELDS(transitionPanel, useTransition, uILoop, _uiIndex)

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int GetCurrentUIIndex() const;
    void ChangeUIMenu(bool closeOthers);
    void OnGameStarted();
    void TransitionAction(bool status);
    void OnTrasectionComplete();
};

}  // namespace DF::Loader
