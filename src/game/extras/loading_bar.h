#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/ui/image.h"

class Transition;

// The start-up loading screen: a bar that fills while the first level scene
// loads (on a fixed time, not the real progress), then the transition's
// uncover. Its first child carries the transition.
class LoadingBar : public Component {
public:
    static constexpr float kFillTime = 2.5f;
    static constexpr float kStepDelay = 1.4f;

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
