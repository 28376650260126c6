#include "game/economy/money_spawner.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/core/saturating.h"
#include "game/level/win_ledger.h"
#include "game/map/map_controller.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/scene/find.h"

REGISTER_COMPONENT(MoneySpawner);

void MoneySpawner::Awake() {
    // Before the map's zones look at the tutorial flag: a win the last run
    // did not finish counting, and its coins still in the air, are settled first.
    WinLedger::SettleLastRun();
    _moneyCount = _moneyBaleTemplate ? _moneyBaleTemplate->transform().childCount() : 0;
    _moneyValues.assign(_moneyCount, 0);
    if (_moneyCount == 0) Log::Error("MoneySpawner: the money bale has no coins; no bale is spawned.");
}

void MoneySpawner::OnEnable() {
    LevelLoader::OnLoadedLevel.Add(this, &MoneySpawner::TakeData);
    MapController::OnOpeningMap.Add(this, &MoneySpawner::SpawnMoney);
    Money::OnCollected.Add(this, &MoneySpawner::CountCollectedMoney);
}

void MoneySpawner::OnDisable() {
    LevelLoader::OnLoadedLevel.Remove(this, &MoneySpawner::TakeData);
    MapController::OnOpeningMap.Remove(this, &MoneySpawner::SpawnMoney);
    Money::OnCollected.Remove(this, &MoneySpawner::CountCollectedMoney);
}

float MoneySpawner::SuccessRate() const { return _accuracyCalculator ? _accuracyCalculator->LevelSuccessRate() : 0.f; }

LevelEndStatus MoneySpawner::EndStatus() const {
    if (_accuracyCalculator) return _accuracyCalculator->LevelEndStatus();
    Log::Error("MoneySpawner has no accuracy calculator; a level counts as failed.");
    return LevelEndStatus::Fail;
}

void MoneySpawner::TakeData(const LevelLoader::DTO& dto) {
    _moneyAmount = dto.levelSettings ? dto.levelSettings->Earning() : 0;
    _spawnPoint = dto.levelPanelTransform;
    // A level a zone creates scores itself: its own calculator holds the
    // result the bale pays, where the scene's can only name a template.
    if (dto.levelSettings)
        if (auto* own = dto.levelSettings->sceneObject()->GetComponentInChildren<AccuracyCalculatorManager>(true))
            _accuracyCalculator.Reset(own);
}

void MoneySpawner::SpawnMoney() {
    if (EndStatus() != LevelEndStatus::Win) return;
    if (_moneyCount == 0 || !_moneyBaleTemplate) return;
    if (!_spawnPoint) {
        Log::Error("MoneySpawner: the level panel of the last level is gone; no bale is spawned.");
        return;
    }
    _collectedMoneyCount = 0;
    const int reward = DF::Core::SaturatingTruncate(SuccessRate() / 100.f * static_cast<float>(_moneyAmount));
    CalculateMoneyValues(reward);

    SceneObject* bale = Instantiate(_moneyBaleTemplate.get(), _spawnPoint->position(), _spawnPoint->rotation());
    if (!bale) return;
    // Only the panel's heading counts; the bale sits at a fixed height.
    bale->transform().SetLocalEulerAngles({0.f, bale->transform().localEulerAngles().y, 0.f});
    Vec3 at = bale->transform().position();
    bale->transform().SetPosition({at.x, kBaleHeight, at.z});
    const int children = std::min(bale->transform().childCount(), _moneyCount);
    for (int i = 0; i < children; ++i)
        if (auto* coin = bale->transform().GetChild(i)->sceneObject()->GetComponent<Money>())
            coin->SetValue(_moneyValues[i]);
    _spawnedBale.Reset(bale);
    Log::Info("Coins: a bale of " + std::to_string(children) + " coins worth " + std::to_string(reward) +
              " flies to the character");
    StartRoutine(SendMoneysToPlayer(Ref<SceneObject>(bale)));
}

void MoneySpawner::CalculateMoneyValues(int moneyAmount) {
    if (_moneyCount <= 0) return;
    // The remainder is spread one coin each over the first coins, so the
    // values add up to the reward exactly. Stepping the amount down to the
    // multiple below it, one at a time, is that floor division; done in 64
    // bits, an amount near the int limit cannot wrap on the way.
    const std::int64_t count = _moneyCount;
    std::int64_t share = moneyAmount / count;
    if (share * count > moneyAmount) --share;  // toward the multiple below, for a negative amount too
    _decreaseAmount += static_cast<int>(moneyAmount - share * count);
    for (int i = 0; i < _moneyCount; ++i) {
        _moneyValues[i] = static_cast<int>(share);
        if (_decreaseAmount > 0) {
            ++_moneyValues[i];
            --_decreaseAmount;
        }
    }
}

void MoneySpawner::CountCollectedMoney(const Money::DTO&) {
    ++_collectedMoneyCount;
    // Testing for equality raises the event once per count-up; SpawnMoney starts the count again
    // at zero.
    if (_collectedMoneyCount == kCoinsPerBale) {
        Log::Info("Coins: all " + std::to_string(kCoinsPerBale) + " coins of the bale collected");
        OnCollectedAllMoneys.Raise();
    }
}

Routine MoneySpawner::SendMoneysToPlayer(Ref<SceneObject> createdMoneyBale) {
    co_await WaitSeconds{kFlightDelay};
    if (!createdMoneyBale) co_return;
    SceneObject* player = FindWithTag("Player");
    if (!player) {
        Log::Error("MoneySpawner found no object tagged \"Player\"; the coins stay where they are.");
        co_return;
    }
    Ref<Transform> target(&player->transform());
    // Each coin gets its own routine with a growing delay: coin 0 has none, coin 11 waits 11 *
    // 0.07 = 0.77 seconds.
    for (int i = 0; i < createdMoneyBale->transform().childCount(); ++i)
        StartRoutine(GoToTarget(Ref<Transform>(createdMoneyBale->transform().GetChild(i)), target, kFlightTime,
                                static_cast<float>(i) * kCoinInterval));
}

Routine MoneySpawner::GoToTarget(Ref<Transform> source, Ref<Transform> target, float duration, float delay) {
    co_await WaitSeconds{delay};
    float t = 0.f;
    while (t < duration) {
        t += Time::deltaTime();
        // A coin collected in flight is destroyed, and the target may go as well, so both are
        // tested again after every wait.
        if (!source || !target) co_return;
        // The end point is read anew each frame, so the coin follows a moving character. The
        // factor applies to the distance still left, not to the whole path, which makes the coin
        // speed up: with frames of 0.15 seconds it covers half, then all of the rest.
        const Vec3 end = target->position() + Vec3(0.f, kAboveTarget, 0.f);
        const float factor = std::clamp(t / duration, 0.f, 1.f);
        const Vec3 from = source->position();
        source->SetPosition(from + (end - from) * factor);
        co_await EndOfFrame{};
    }
}
