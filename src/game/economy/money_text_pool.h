#pragma once
#include "game/economy/money.h"
#include "game/util/pool.h"
#include "platform/render/world_text.h"

// The rising "$9" labels over collected coins, reused from a pool.
class MoneyTextPool : public Pool<WorldText> {
public:
    static constexpr float kRiseTo = 3.f;
    static constexpr float kRiseTime = 2.f;

    void CreateMoneyText(const Money::DTO& dto);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
