/*
 * Declares a base that carries the store's selection onto a tool, and two subclasses that know how
 * to wire a brush and a tape machine. While enabled, SyncWithStore answers
 * GameManager::OnStartGame: it copies the selected item's model under _sourceModel and hands the
 * copy to ImplementModel.
 */
#pragma once
#include "game/economy/store_ui_controller.h"
#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/painting/paintter.h"
#include "game/taping/tape_machine_controller.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"


// Puts the selected model of its store category under the tool at every
// level start, in place of the model there, and wires the tool to it.
class StoreSynchronizer : public Component {
public:
    Ref<StoreUIController> _storeUIController;
    // Index into the store's Contents(), checked at each sync; one out of range is logged and the
    // tool keeps its model.
    int _targetContentIndex = 0;
    // Its first child counts as the model in place.
    Ref<Transform> _sourceModel;
    FIELDS(_storeUIController, _targetContentIndex, _sourceModel)

    void SyncWithStore();
    virtual void ImplementModel(SceneObject* createdModel) { (void)createdModel; }

protected:
    StoreSynchronizer() = default;
    void OnEnable() override;
    void OnDisable() override;
};

class BrushSynchronizer : public StoreSynchronizer {
public:
    Ref<Brush> _brush;
    Ref<Paintter> _paintter;
    Ref<BrushController> _brushController;
    FIELDS(_storeUIController, _targetContentIndex, _sourceModel, _brush, _paintter, _brushController)

    void ImplementModel(SceneObject* createdModel) override;
};

class TapeMachineSynchronizer : public StoreSynchronizer {
public:
    Ref<TapeMachineController> _tapeMachineController;
    FIELDS(_storeUIController, _targetContentIndex, _sourceModel, _tapeMachineController)

    void ImplementModel(SceneObject* createdModel) override;
};
