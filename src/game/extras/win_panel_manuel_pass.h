#pragma once
#include "game/extras/i_extension.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/button.h"

// The win panel's next-level button (and its rewarded twin). A press locks
// both for the rest of the showing, so one showing sends one request.
class WinPanelManuelPass : public Component, public IExtension {
public:
    // The level-complete show plays this long before the pass.
    static constexpr float kLevelCompleteShowTime = 1.3f;
    // The transition covers the screen this long before the next level loads.
    static constexpr float kTransitionTime = 2.5f;

    Ref<Button> nextButton;
    Ref<Button> rwNextButton;
    FIELDS(nextButton, rwNextButton)

    void OnEnable() override;
    void OnDisable() override;
    void RunExtension() override;

    void OnClickNextLevelButton();
    // The pass itself, once the level-complete show has played: a panel of
    // another game may swap it for its own way on.
    virtual void OnClickAfterButtonDelay();
    void TransitionTrigger();
    void OnClickRewardedButton();

private:
    void LockButtons();
};
