#pragma once
#include "game/core/i_transition.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/screen_transition_effect.h"
#include "platform/ui/image.h"

// The menu ring's full-screen transition: a fade, a logo zoom and a
// cracking dissolve to cover the screen, and the same in reverse to uncover
// it. The panel's own image is the fade layer. The steps are public so the
// loading screen can play the second half of a cover and the uncover.
class Transition : public Component, public DF::Loader::ITransition {
public:
    static constexpr float kFadeInTime = 0.4f;
    static constexpr float kLogoInTime = 0.6f;
    static constexpr float kLogoInScale = 4.f;
    static constexpr float kCrackTime = 0.4f;
    static constexpr float kLogoOutTime = 1.f;
    static constexpr float kLogoOutScale = 5.f;
    static constexpr float kFadeOutDelay = 0.5f;
    static constexpr float kFadeOutTime = 1.f;

    Ref<Image> logo;
    Ref<ScreenTransitionEffect> transitionEffect;
    FIELDS(logo, transitionEffect)

    // How many times faster than the times above the steps play (1: as
    // above). The start-up loading screen plays them quicker so the player
    // reaches the game sooner; the menu ring's transition keeps 1.
    float pace = 1.f;

    void Awake() override;
    void OpenAction() override;
    void CloseAction() override;

    // Cover, in order: each step starts the next when it is done.
    void FadeIn();
    void LogoIn();
    void CrackIn();
    // Uncover: the three run together.
    void LogoOut();
    void CrackOut();
    void FadeOut();

private:
    Image* Panel() const;
    float Pace() const;
};
