/*
 * Covers the screen with a chain of tweens, from CloseAction through FadeIn and LogoIn to CrackIn,
 * and uncovers it with tweens that OpenAction starts together. A cover step hands over to the next
 * from its completion callback, or at once when its own image is missing. OnTransectionStart is
 * raised as the fade-in begins and OnTransectionComplete when the logo's time is up, after which
 * the object is switched off.
 */
#include "game/extras/transition.h"

#include "game/core/central.h"
#include "game/core/game_settings.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"

REGISTER_COMPONENT(Transition);

using DanfelHub::Central;

namespace {

Tween TweenEffect(ScreenTransitionEffect& effect, float end, float duration) {
    ScreenTransitionEffect* target = &effect;
    return TweenTo<float>(
        target, [target] { return target->factor(); }, [target](float f) { target->SetFactor(f); }, end, duration);
}

}  // namespace

void Transition::Awake() {
    auto* settings = DF::Core::GameSettings::Instance.get();
    if (!settings) {
        Log::Error("Transition found no GameSettings; the logo keeps its scene picture.");
        return;
    }
    if (logo) logo->SetSprite(settings->transitionLogo.get());
}

Image* Transition::Panel() const { return GetComponent<Image>(); }

// A pace of zero or less would stretch the steps forever: play them as given.
float Transition::Pace() const { return pace > 0.f ? pace : 1.f; }

// The logo and the effect are hidden first because their own steps switch them on; left visible,
// they would show during the fade.
void Transition::CloseAction() {
    if (logo) logo->SetEnabled(false);
    if (transitionEffect) transitionEffect->sceneObject()->SetActive(false);
    FadeIn();
}

void Transition::FadeIn() {
    Central::OnTransectionStart.Raise();
    Image* panel = Panel();
    if (!panel) {
        LogoIn();
        return;
    }
    panel->SetAlpha(0.f);
    // The callback tests this reference when it runs, so a transition destroyed during the fade
    // ends the chain instead of being called.
    Ref<Transition> self(this);
    TweenFade(*panel, 1.f, kFadeInTime / Pace()).OnComplete([self] {
        if (self) self->LogoIn();
    });
}

void Transition::LogoIn() {
    if (!logo) {
        CrackIn();
        return;
    }
    logo->SetEnabled(true);
    logo->transform().SetLocalScale(Vec3(kLogoInScale));
    Ref<Transition> self(this);
    TweenScale(logo->transform(), 1.f, kLogoInTime / Pace()).SetEase(Ease::InQuart).OnComplete([self] {
        if (self) self->CrackIn();
    });
}

// The last cover step; its end raises no event. At pace 1 the full cover takes 0.4 + 0.6 + 0.4 =
// 1.4 seconds.
void Transition::CrackIn() {
    if (!transitionEffect) return;
    transitionEffect->sceneObject()->SetActive(true);
    TweenEffect(*transitionEffect, 1.f, kCrackTime / Pace());
}

void Transition::OpenAction() {
    LogoOut();
    CrackOut();
    FadeOut();
}

void Transition::LogoOut() {
    Ref<Transition> self(this);
    auto done = [self] {
        // Raised outside the test of self, so listeners hear of the end even when the callback
        // finds the transition gone.
        Central::OnTransectionComplete.Raise();
        if (self) self->sceneObject()->SetActive(false);
    };
    if (!logo) {
        // Without a logo the uncover still ends after the logo's time.
        TweenFloat(this, 0.f, 1.f, kLogoOutTime / Pace(), [](float) {}).OnComplete(done);
        return;
    }
    TweenScale(logo->transform(), kLogoOutScale, kLogoOutTime / Pace()).SetEase(Ease::InQuart).OnComplete(done);
}

void Transition::CrackOut() {
    if (transitionEffect) TweenEffect(*transitionEffect, 0.f, kCrackTime / Pace());
}

void Transition::FadeOut() {
    // The delay is divided by the pace as well, which keeps the steps in proportion: at pace 2 the
    // fade starts after 0.25 seconds.
    if (Image* panel = Panel()) TweenFade(*panel, 0.f, kFadeOutTime / Pace()).SetDelay(kFadeOutDelay / Pace());
}
