#pragma once
#include "game/extras/i_extension.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/button.h"

// The fail panel's restart button; a press locks it for the showing.
class FailNormalPass : public Component, public IExtension {
public:
    // The transition covers the screen this long before the restart.
    static constexpr float kTransitionTime = 3.f;

    Ref<Button> restartButton;
    FIELDS(restartButton)

    void OnEnable() override;
    void OnDisable() override;
    void RunExtension() override;

    void RestartGame();
    void TransitionTrigger();

protected:
    // The request a press sends, between its feedback and the lock: a panel
    // of another game may swap it for its own way back into the level.
    virtual void RequestRestart();
};
