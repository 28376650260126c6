/*
 * Slides two panels and a logo over the screen and away again. The public forms all end in Close
 * or Open, which only start tweens and return at once; routines add the optional delay before them
 * and the action after them. Awake works out the parked positions that Open sends the panels back
 * to.
 */
#include "game/level/transitions_controller.h"

#include <utility>

#include "game/util/set_active_if_set.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/screen.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"

REGISTER_COMPONENT(TransitionsController);

void TransitionsController::Awake() {
    Singleton<TransitionsController>::Awake();
    if (Instance() != this) return;  // a second copy removes itself
    // Halves in whole pixels: an odd width parks the panels half a pixel short.
    int halfWidth = Screen::width() / 2;
    int halfHeight = Screen::height() / 2;
    // On a 1080 x 1920 screen the left panel parks at (-540, 960) and the right one at (540,
    // -960), opposite corners around the centre where Close brings them.
    _firstPosLeftImage = Vec3(static_cast<float>(-halfWidth), static_cast<float>(halfHeight), 0.f);
    _firstPosRightImage = Vec3(static_cast<float>(halfWidth), static_cast<float>(-halfHeight), 0.f);
    if (_closeImageLeft) _closeImageLeft->transform().SetLocalPosition(_firstPosLeftImage);
    if (_closeImageRight) _closeImageRight->transform().SetLocalPosition(_firstPosRightImage);
    SetActiveIfSet(_closeImageLeft, false);
    SetActiveIfSet(_closeImageRight, false);
    SetActiveIfSet(_logo, false);
}

bool TransitionsController::IsCovering() const {
    // The left panel stands for both; without one this is false even during a cover.
    return _closeImageLeft && _closeImageLeft->sceneObject()->activeSelf();
}

void TransitionsController::CloseScreen() { Close(); }

void TransitionsController::OpenScreen() { Open(); }

void TransitionsController::CloseScreen(Action action) {
    Close();
    StartRoutine(InvokeAction(std::move(action)));
}

void TransitionsController::OpenScreen(Action action) {
    Open();
    StartRoutine(InvokeAction(std::move(action)));
}

// The time is waited before the tweens start, so with a time of 1 s and an _effectTime of 0.5 s
// the action runs after about 1.5 s.
void TransitionsController::CloseScreen(Action action, float time) {
    StartRoutine(CloseAfter(std::move(action), time));
}

void TransitionsController::OpenScreen(Action action, float time) {
    StartRoutine(OpenAfter(std::move(action), time));
}

void TransitionsController::Close() {
    // The panels meet in the middle from the corners while the logo shrinks
    // into place and fades in.
    for (Image* panel : {_closeImageLeft.get(), _closeImageRight.get()}) {
        if (!panel) continue;
        panel->sceneObject()->SetActive(true);
        TweenLocalMove(panel->transform(), Vec3(0.f), _effectTime);
    }
    if (_logo) {
        // Reset on each cover, so the logo starts at double size and transparent wherever the last
        // tween left it.
        _logo->transform().SetLocalScale(Vec3(2.f));
        _logo->SetColor(Color(1.f, 1.f, 1.f, 0.f));
        _logo->sceneObject()->SetActive(true);
        TweenScale(_logo->transform(), Vec3(1.f), _effectTime);
        TweenFade(*_logo, 1.f, _effectTime);
    }
}

void TransitionsController::Open() {
    auto park = [this](const Ref<Image>& panel, const Vec3& parked) {
        if (!panel) return;
        // The completion callback runs after park has returned, so it holds its own reference to
        // the panel. The panel is deactivated only then and stays visible while it slides out.
        Ref<Image> target = panel;
        TweenLocalMove(panel->transform(), parked, _effectTime).OnComplete([target] { SetActiveIfSet(target, false); });
    };
    park(_closeImageLeft, _firstPosLeftImage);
    park(_closeImageRight, _firstPosRightImage);
    if (_logo) {
        Ref<Image> logo = _logo;
        TweenFade(*_logo, 0.f, _effectTime);
        TweenScale(_logo->transform(), Vec3(2.f), _effectTime).OnComplete([logo] { SetActiveIfSet(logo, false); });
    }
}

Routine TransitionsController::InvokeAction(Action action) {
    // A timer of the tweens' length rather than a tween callback, so the action runs even when no
    // panel or logo is set.
    co_await WaitSeconds{_effectTime};
    if (action) action();
}

Routine TransitionsController::CloseAfter(Action action, float time) {
    co_await WaitSeconds{time};
    Close();
    StartRoutine(InvokeAction(std::move(action)));
}

Routine TransitionsController::OpenAfter(Action action, float time) {
    co_await WaitSeconds{time};
    Open();
    StartRoutine(InvokeAction(std::move(action)));
}
