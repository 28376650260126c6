#include "game/economy/store_synchronizer.h"

#include <string>

#include "game/level/game_manager.h"
#include "game/painting/brush_model_settings.h"
#include "game/taping/tape_machine_model_settings.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/render/material.h"

REGISTER_COMPONENT(BrushSynchronizer);
REGISTER_COMPONENT(TapeMachineSynchronizer);

void StoreSynchronizer::OnEnable() { GameManager::OnStartGame.Add(this, &StoreSynchronizer::SyncWithStore); }

void StoreSynchronizer::OnDisable() { GameManager::OnStartGame.Remove(this, &StoreSynchronizer::SyncWithStore); }

void StoreSynchronizer::SyncWithStore() {
    if (!_storeUIController || !_sourceModel) {
        Log::Error("StoreSynchronizer on '" + sceneObject()->name() +
                   "' has no store screen or model parent; the tool keeps its model.");
        return;
    }
    auto& contents = _storeUIController->Contents();
    if (_targetContentIndex < 0 || _targetContentIndex >= static_cast<int>(contents.size())) {
        Log::Error("StoreSynchronizer on '" + sceneObject()->name() + "': the store has no category " +
                   std::to_string(_targetContentIndex) + "; the tool keeps its model.");
        return;
    }
    for (const Ref<StoreItem>& item : contents[_targetContentIndex].content) {
        if (!item || !item->Selected()) continue;
        if (!item->TargetModel()) {
            Log::Error("StoreSynchronizer: " + item->ClassName() + " " + std::to_string(item->_id) +
                       " has no model; the tool keeps its model.");
            continue;
        }
        // A copy of the selected model is in place already (a level starts
        // with the free ones): the tool is wired to it, nothing to swap.
        if (_sourceModel->childCount() > 0 &&
            _sourceModel->GetChild(0)->sceneObject()->name() == item->TargetModel()->name())
            continue;
        // The old model goes at the end of the frame; the tool is wired to
        // the new one at once, so nothing reaches the old parts meanwhile.
        if (_sourceModel->childCount() > 0) Destroy(_sourceModel->GetChild(0)->sceneObject());
        SceneObject* copy = Instantiate(item->TargetModel(), _sourceModel.get());
        if (!copy) continue;
        ImplementModel(copy);
        Log::Info("Store: " + item->ClassName() + " " + std::to_string(item->_id) + " is on the tool");
    }
}

void BrushSynchronizer::ImplementModel(SceneObject* createdModel) {
    auto* settings = createdModel->GetComponent<BrushModelSettings>();
    if (!settings) {
        Log::Error("BrushSynchronizer: the brush model '" + createdModel->name() + "' has no BrushModelSettings.");
        return;
    }
    if (_brush) {
        _brush->SetPaintRenderer(settings->PaintRenderer());
        _brush->SetDropParticle(settings->DropParticle());
        _brush->SetSplashParticle(settings->SplashParticle());
        // A colour chosen before the swap shows on the new bristles too.
        if (Renderer* bristles = settings->PaintRenderer())
            if (Material* paint = bristles->GetMaterial(Brush::kPaintMaterialIndex))
                paint->SetColor("_BaseColor", _brush->Color());
    }
    if (_paintter) {
        _paintter->SetBrushHit(settings->BrushHit());
        // The painter listens to its tip while enabled: a new tip is heard
        // only once it is enabled again.
        if (_paintter->enabled()) {
            _paintter->SetEnabled(false);
            _paintter->SetEnabled(true);
        }
    }
    if (_brushController) {
        _brushController->SetBoneTip(settings->BoneTip());
        _brushController->SetBoneMiddle(settings->BoneMiddle());
    }
}

void TapeMachineSynchronizer::ImplementModel(SceneObject* createdModel) {
    auto* settings = createdModel->GetComponent<TapeMachineModelSettings>();
    if (!settings) {
        Log::Error("TapeMachineSynchronizer: the tape machine model '" + createdModel->name() +
                   "' has no TapeMachineModelSettings.");
        return;
    }
    if (_tapeMachineController) _tapeMachineController->SetTapeTop(settings->TapeTop());
}
