#pragma once
#include <string>

#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

// A piece of the shop set with four looks, levels 0 to 3. Child i of the
// root is the look of level i; each look has a normal view (child 0) and a
// preview view (child 1). The level is stored under "ShopStuff_<name>".
class ShopStuff : public Component {
public:
    static constexpr int kLastLevel = 3;
    static constexpr const char* kKeyPrefix = "ShopStuff_";

    Event<> OnUpgradedStuff;

    std::string _stuffName;
    FIELDS(_stuffName)

    int Level() const { return _level; }
    SceneObject* CurrentStuff() const { return _currentStuff.get(); }
    Transform* UpgradeButtonReferance() const { return _upgradeButtonReferance.get(); }
    std::string PrefKey() const { return kKeyPrefix + _stuffName; }

    void OpenStuff();
    void ShowPreview(bool isActive);
    void Upgrade();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SceneObject* Look(int level) const;
    static SceneObject* View(SceneObject* look, int index);
    void StoreLevel();

    int _level = 0;
    bool _awoken = false;  // a template never woken has no level of its own to store
    Ref<SceneObject> _currentStuff;
    Ref<Transform> _upgradeButtonReferance;
};
