#pragma once
#include <string>

#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// One thing the store sells: a tool model with a price. Whether it is owned
// and whether it is the one in use live only in the settings store, under
// keys made of the item's class and id, so a copy on display and its
// template always agree.
class StoreItem : public Component {
public:
    int _id = 0;
    int _price = 0;
    Ref<SceneObject> _targetModel;
    FIELDS(_id, _price, _targetModel)

    Event<> OnPurchased;
    Event<> OnSelected;

    int Price() const { return _price; }
    SceneObject* TargetModel() const { return _targetModel.get(); }

    // The class name the stored keys start with.
    virtual std::string ClassName() const = 0;
    std::string PurchasedKey() const;
    std::string SelectedKey() const;

    bool Purchased() const;
    void SetPurchased(bool value);
    bool Selected() const;
    void SetSelected(bool value);

    virtual void Buy();
    void Select();
    void Unselect();

protected:
    StoreItem() = default;
};

class BrushStoreItem : public StoreItem {
public:
    std::string ClassName() const override { return "BrushStoreItem"; }
};

class TapeMachineStoreItem : public StoreItem {
public:
    std::string ClassName() const override { return "TapeMachineStoreItem"; }
};
