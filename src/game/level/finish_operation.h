#pragma once
#include <string>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/level/info_panel_controller.h"
#include "game/level/level_settings.h"
#include "game/level/operation.h"
#include "platform/loop/routine.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/render/particle_system.h"
#include "platform/ui/text.h"

// The last step: the finish camera shows the decorated room, the level-end
// panel counts the accuracy up and pays the income, then win or fail
// particles play.
class FinishOperation : public Operation {
public:
    static constexpr float kCameraBlendTime = 1.5f;
    static constexpr float kCountUpDelay = 3.f;
    static constexpr float kCountUpTime = 1.f;
    static constexpr float kParticleDelay = 1.f;
    static constexpr float kParticleTime = 2.5f;

    Ref<SceneObject> _levelImage;
    Ref<SceneObject> _levelEndUI;
    Ref<SceneObject> _panel;
    Ref<Text> _budgetText;
    Ref<Text> _accuracyText;
    Ref<Text> _netIncomeText;
    Ref<ParticleSystem> _winParticle;
    Ref<ParticleSystem> _failParticle;
    Ref<AccuracyCalculatorManager> _accuracyManager;
    Ref<LevelSettings> _createdLevel;                 // found at entry
    Ref<InfoPanelController> _infoPanelController;  // found at creation
    FIELDS(_levelImage, _levelEndUI, _panel, _budgetText, _accuracyText, _netIncomeText, _winParticle,
           _failParticle, _accuracyManager, _createdLevel, _infoPanelController)

    // The success rate's share of the earning, truncated toward zero
    // (87.6 % of 250 pays 219).
    static int Income(float levelSuccessRate, int earning);
    // The played mark of the zone whose level this is; empty without one.
    std::string PlayedKeyOfZone() const;

    void OnEnter() override;
    void OnExit() override;

protected:
    void Awake() override;

private:
    Routine ShowLevelEnd();
    void OnCountedUp();
    Routine PlayParticles();
    float SuccessRate() const;
    int Earning() const;
};
