/*
 * Runs the loading screen as a timed chain: the loading event fills the bar, and a full bar hides
 * the text and the bar's parent. If a menu ring above uses the transition, the logo then comes in,
 * the cover opens and the object switches itself off. Each delayed step is scheduled by the one
 * before it.
 */
#include "game/extras/loading_bar.h"

#include "game/core/danfel_event_handler.h"
#include "game/core/ui_loop.h"
#include "game/extras/transition.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"

REGISTER_COMPONENT(LoadingBar);

using DF::Handlers::DanfelEventHandler;

void LoadingBar::Awake() {
    if (transform().childCount() > 0) transform().GetChild(0)->sceneObject()->SetActive(true);
}

void LoadingBar::OnEnable() { DanfelEventHandler::OnLoading.Add(this, &LoadingBar::FillLoadingBar); }

void LoadingBar::OnDisable() { DanfelEventHandler::OnLoading.Remove(this, &LoadingBar::FillLoadingBar); }

// Null when there is no child or the first one carries no Transition; callers then skip the
// cover's part but keep the chain going.
Transition* LoadingBar::PanelTransition() const {
    if (transform().childCount() == 0) return nullptr;
    return transform().GetChild(0)->sceneObject()->GetComponent<Transition>();
}

void LoadingBar::FillLoadingBar() {
    if (!loadingBar) {
        Log::Error("LoadingBar on '" + sceneObject()->name() + "' has no bar to fill.");
        return;
    }
    // Unscaled: a paused game does not stop the loading screen.
    Ref<LoadingBar> self(this);
    // The Ref is tested on completion because the component may be gone once the 2.5 seconds are
    // up.
    TweenFillAmount(*loadingBar, 1.f, kFillTime).SetEase(Ease::OutQuad).SetUpdate(true).OnComplete([self] {
        if (self) self->OnLoadingBarFull();
    });
}

void LoadingBar::OnLoadingBarFull() {
    if (loadingText) loadingText->SetActive(false);
    if (loadingBar) {
        if (Transform* parent = loadingBar->transform().parent()) parent->sceneObject()->SetActive(false);
    }
    auto* loop = sceneObject()->GetComponentInParent<DF::Loader::UI_Loop>();
    // Without a ring, or with its transition off, the chain ends here and the object is not
    // switched off by it.
    if (!loop || !loop->useTransition) return;
    if (Transition* transition = PanelTransition()) transition->LogoIn();
    // With two steps of 1.4 seconds, the cover opens 1.4 seconds after the bar is full and the
    // object goes off after 2.8.
    Invoke(&LoadingBar::CloseTransition, kStepDelay);
}

void LoadingBar::CloseTransition() {
    // The name goes with the bar's screen as the cover opens on the game,
    // so it never hangs over the game's own screens.
    if (titleLogo) titleLogo->SetActive(false);
    if (Transition* transition = PanelTransition()) transition->OpenAction();
    Invoke(&LoadingBar::CloseLoading, kStepDelay);
}

void LoadingBar::CloseLoading() { sceneObject()->SetActive(false); }
