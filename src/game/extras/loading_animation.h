#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

// Types the dots of a "loading" label again and again.
class LoadingAnimation : public Component {
public:
    static constexpr const char* kDots = "...";
    static constexpr float kTypeTime = 0.3f;

    Ref<Text> loadingDots;
    FIELDS(loadingDots)

    void OnEnable() override;
    void OnDisable() override;

private:
    Tween _typing;
};
