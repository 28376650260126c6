#pragma once
#include <vector>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/economy/money.h"
#include "game/level/level_loader.h"
#include "platform/loop/event.h"
#include "platform/loop/routine.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

// Greets the player back on the map after a won level with a bale of coins
// at the level's panel. The coins' values add up to the level's reward and
// they fly one after another to the character.
class MoneySpawner : public Component {
public:
    static constexpr float kFlightDelay = 0.75f;
    static constexpr float kCoinInterval = 0.07f;
    static constexpr float kFlightTime = 0.3f;
    static constexpr float kBaleHeight = 0.5f;
    static constexpr float kAboveTarget = 2.f;
    // The bale of the game holds twelve coins; the count that ends a bale is
    // this number, not the template's child count.
    static constexpr int kCoinsPerBale = 12;

    static inline Event<> OnCollectedAllMoneys;

    Ref<SceneObject> _moneyBaleTemplate;
    Ref<AccuracyCalculatorManager> _accuracyCalculator;
    FIELDS(_moneyBaleTemplate, _accuracyCalculator)

    int _moneyCount = 0;
    std::vector<int> _moneyValues;
    int _moneyAmount = 0;
    Ref<Transform> _spawnPoint;
    int _decreaseAmount = 0;
    int _collectedMoneyCount = 0;

    void TakeData(const LevelLoader::DTO& dto);
    void SpawnMoney();
    void CountCollectedMoney(const Money::DTO& dto);
    void CalculateMoneyValues(int moneyAmount);
    // The last spawned bale (empty before the first and once destroyed).
    SceneObject* SpawnedBale() const { return _spawnedBale.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The last level's result; the accuracy calculator's by default.
    virtual float SuccessRate() const;
    virtual LevelEndStatus EndStatus() const;

private:
    Routine SendMoneysToPlayer(Ref<SceneObject> createdMoneyBale);
    Routine GoToTarget(Ref<Transform> source, Ref<Transform> target, float duration, float delay);

    Ref<SceneObject> _spawnedBale;
};
