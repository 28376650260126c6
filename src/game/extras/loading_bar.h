#pragma once
#include "game/extras/transition.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/ui/image.h"

// The start-up loading screen: a bar that fills while the first level scene
// loads (on a fixed time, not the real progress), then the transition's
// uncover. Its first child carries the transition.
class LoadingBar : public Component {
public:
    // Short on purpose: nothing waits on the bar (the level loads in a few
    // frames), so every second here is a second the player cannot play.
    static constexpr float kFillTime = 0.6f;
    // The transition's steps play this much faster than a level change's.
    static constexpr float kTransitionPace = 2.5f;
    // From the full bar to the uncover: the logo zoom and the crack that
    // follows it, and not a moment more, so the screen never stands still.
    static constexpr float kStepDelay = (Transition::kLogoInTime + Transition::kCrackTime) / kTransitionPace;
    // From the uncover to closing: until the fade has cleared the game.
    static constexpr float kCloseDelay = (Transition::kFadeOutDelay + Transition::kFadeOutTime) / kTransitionPace;

    Ref<Image> loadingBar;
    Ref<SceneObject> loadingText;
    Ref<SceneObject> titleLogo;  // the game's name over the bar; may be none
    FIELDS(loadingBar, loadingText, titleLogo)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void FillLoadingBar();
    void CloseTransition();
    void CloseLoading();

private:
    void OnLoadingBarFull();
    Transition* PanelTransition() const;
};
