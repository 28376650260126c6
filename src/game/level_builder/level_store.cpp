#include "game/economy/economy_templates.h"
#include "game/economy/store_synchronizer.h"
#include "game/economy/store_ui_controller.h"
#include "game/level_builder/level_parts.h"
#include "platform/object/scene_object.h"
#include "platform/scene/find.h"

namespace LevelBuild {

namespace {

// Category places in the store screen: brushes first, then tape machines.
constexpr int kBrushContent = 0;
constexpr int kTapeMachineContent = 1;

// A store screen with no screen: only the categories, for a level played
// where no store screen is up (a level scene of its own, a test).
StoreUIController* Catalogue(Transform* parent) {
    SceneObject* o = SceneObject::Create("Store Catalogue", parent);
    auto* store = o->AddComponent<StoreUIController>();
    EconomyTemplates::AddStoreContents(*store, StoreContent{}, StoreContent{});
    return store;
}

}  // namespace

void StoreTools(RigParts& parts) {
    if (!parts.brush || !parts.tapeMachine) return;
    StoreUIController* store = FindObjectOfType<StoreUIController>(true);
    if (!store) store = Catalogue(&parts.root->transform());

    auto* sync = SceneObject::Create("Store Synchronizers", &parts.root->transform());
    auto* brush = sync->AddComponent<BrushSynchronizer>();
    brush->_storeUIController.Reset(store);
    brush->_targetContentIndex = kBrushContent;
    if (parts.brushController) brush->_sourceModel.Reset(&parts.brushController->_brushModel->transform());
    brush->_brush.Reset(parts.brush);
    brush->_paintter.Reset(parts.paintter);
    brush->_brushController.Reset(parts.brushController);

    auto* machine = sync->AddComponent<TapeMachineSynchronizer>();
    machine->_storeUIController.Reset(store);
    machine->_targetContentIndex = kTapeMachineContent;
    if (parts.tapeMachineController)
        machine->_sourceModel.Reset(&parts.tapeMachineController->_tapeModel->transform());
    machine->_tapeMachineController.Reset(parts.tapeMachineController);
}

}  // namespace LevelBuild
