#include "game/level/info_panel_controller.h"

#include "game/level/game_manager.h"
#include "platform/object/component_registry.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(InfoPanelController);

void InfoPanelController::OnEnable() { GameManager::OnStartGame.Add(this, &InfoPanelController::CloseMoneyUI); }

void InfoPanelController::OnDisable() { GameManager::OnStartGame.Remove(this, &InfoPanelController::CloseMoneyUI); }

void InfoPanelController::OpenMoneyUI() {
    if (_moneyUI) _moneyUI->SetActive(true);
}

void InfoPanelController::CloseMoneyUI() {
    if (_moneyUI) _moneyUI->SetActive(false);
}

void InfoPanelController::MoneyPunch() {
    if (!_moneyText) return;
    // A punch still swinging would become the next punch's rest scale; end it
    // at its rest first so the label never grows for good.
    _punch.Kill(true);
    _moneyText->SetColor(Color(0.f, 1.f, 0.f, 1.f));
    Ref<Text> text = _moneyText;
    _punch = TweenPunchScale(_moneyText->transform(), Vec3(0.1f), kPunchTime, 1, 1.f).OnComplete([text] {
        if (text) text->SetColor(Color(1.f, 1.f, 1.f, 1.f));
    });
}
