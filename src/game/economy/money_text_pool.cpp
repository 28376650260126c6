/*
 * Answers each collected coin with a pooled dollar label that starts one unit above it, moves and
 * fades for two seconds, and then goes back to the pool.
 */
#include "game/economy/money_text_pool.h"

#include <string>

#include "platform/object/component_registry.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(MoneyTextPool);

void MoneyTextPool::OnEnable() { Money::OnCollected.Add(this, &MoneyTextPool::CreateMoneyText); }

void MoneyTextPool::OnDisable() { Money::OnCollected.Remove(this, &MoneyTextPool::CreateMoneyText); }

void MoneyTextPool::CreateMoneyText(const Money::DTO& dto) {
    WorldText* label = GetObjectFromPool();
    if (!label) return;
    label->transform().SetPosition(dto.moneyPos + Vec3(0.f, 1.f, 0.f));
    label->text = "$" + std::to_string(dto.moneyValue);
    label->color.a = 1.f;
    TweenMoveY(label->transform(), kRiseTo, kRiseTime);
    // The callbacks run on later frames, when the label may be gone, so they test a Ref instead of
    // keeping the bare pointer.
    Ref<WorldText> held(label);
    TweenFloat(label, 1.f, 0.f, kRiseTime, [held](float a) {
        if (held) held->color.a = a;
    }).OnComplete([this, held] {
        if (!held) return;
        held->color.a = 1.f;
        PutObjectToPool(held.get());
    });
}
