#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

// The coin display of the level screen: hidden while a level is played,
// shown again at its end, where it pulses green as the income comes in.
class InfoPanelController : public Component {
public:
    static constexpr float kPunchTime = 0.6f;

    Ref<SceneObject> _moneyUI;
    Ref<Text> _moneyText;
    FIELDS(_moneyUI, _moneyText)

    void OpenMoneyUI();
    void CloseMoneyUI();
    void MoneyPunch();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Tween _punch;
};
