/*
 * Starts an endlessly restarting text tween on enabling and keeps its handle, so that disabling
 * can stop it.
 */
#include "game/extras/loading_animation.h"

#include <string>

#include "platform/object/component_registry.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(LoadingAnimation);

void LoadingAnimation::OnEnable() {
    if (!loadingDots) return;
    // The callback holds its own Ref and tests it at each step, so a label that is gone is not
    // written.
    Ref<Text> label = loadingDots;
    _typing = TweenText(
                  loadingDots.get(), kDots, kTypeTime,
                  [label](const std::string& shown) {
                      if (label) label->SetText(shown);
                  },
                  true)
                  .SetLoops(-1, LoopType::Restart);
}

// A second enabling must not stack a second typing on the label.
void LoadingAnimation::OnDisable() { _typing.Kill(); }
