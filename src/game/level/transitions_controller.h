#pragma once
#include <functional>

#include "game/util/singleton.h"
#include "platform/loop/routine.h"
#include "platform/math/math.h"
#include "platform/object/object.h"
#include "platform/ui/image.h"

// Covers and uncovers the screen with two sliding panels and a logo, so a
// level load or a map change happens out of sight. A form that takes an
// action calls it once the tweens are over (_effectTime later). Covers and
// uncovers never cancel one another: callers chain them through the actions.
class TransitionsController : public Singleton<TransitionsController> {
public:
    using Action = std::function<void()>;

    Ref<Image> _logo;
    Ref<Image> _closeImageLeft;
    Ref<Image> _closeImageRight;
    float _effectTime = 0.5f;
    Vec3 _firstPosLeftImage{0.f};
    Vec3 _firstPosRightImage{0.f};
    FIELDS(_logo, _closeImageLeft, _closeImageRight, _effectTime)

    void Awake() override;

    void CloseScreen();
    void OpenScreen();
    void CloseScreen(Action action);
    void OpenScreen(Action action);
    void CloseScreen(Action action, float time);
    void OpenScreen(Action action, float time);

    // Whether the panels are out: covering the screen, or on their way in
    // or out.
    bool IsCovering() const;

private:
    void Close();
    void Open();
    Routine InvokeAction(Action action);
    Routine CloseAfter(Action action, float time);
    Routine OpenAfter(Action action, float time);
};
