/*
 * Plays out the end of a level as a chain of timed steps. Entering looks up the created level,
 * turns the camera and starts ShowLevelEnd, whose tween counts the accuracy up and on completion
 * calls OnCountedUp. That pays the income and starts PlayParticles, which shows the win or fail
 * effects and then calls Exit. The waits and the tween add up to about 7.5 seconds (3 + 1 + 1 +
 * 2.5). A missing scene reference skips its part, while a missing level or accuracy manager counts
 * as zero.
 */
#include "game/level/finish_operation.h"

#include <memory>

#include "game/core/central.h"
#include "game/core/saturating.h"
#include "game/extras/haptic.h"
#include "game/extras/sound_library.h"
#include "game/level/camera_manager.h"
#include "game/level/level_loader.h"
#include "game/level/prefs.h"
#include "game/level/win_ledger.h"
#include "game/util/set_active_if_set.h"
#include "platform/scene/find.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/scene/find.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(FinishOperation);

namespace {

void SetText(const Ref<Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

int FinishOperation::Income(float levelSuccessRate, int earning) {
    // Single-precision steps on purpose: the income is the float product,
    // so 87.6 % of 250 lands on 219 and not on 218.99...
    const float income = levelSuccessRate / 100.f * static_cast<float>(earning);
    // The fraction is dropped, not rounded: 45.5 % of 15 is 6.825 and pays 6.
    return DF::Core::SaturatingTruncate(income);
}

// The _createdLevel test keeps a missing level from matching a zone that holds no instance. The
// zone lets go of its instance in CloseZone, so the key has to be asked for before that.
std::string FinishOperation::PlayedKeyOfZone() const {
    // The zone that started this level holds its instance.
    for (const LevelLoader* zone : FindObjectsOfType<LevelLoader>(true))
        if (_createdLevel && zone->LoadedInstance() == _createdLevel.get()) return zone->PlayedKey();
    return {};
}

void FinishOperation::Awake() {
    _infoPanelController.Reset(FindObjectOfType<InfoPanelController>(true));
    if (!_infoPanelController) Log::Error("FinishOperation found no InfoPanelController; the coin display stays as it is");
}

float FinishOperation::SuccessRate() const { return _accuracyManager ? _accuracyManager->LevelSuccessRate() : 0.f; }

int FinishOperation::Earning() const { return _createdLevel ? _createdLevel->Earning() : 0; }

void FinishOperation::OnEnter() {
    if (_infoPanelController) _infoPanelController->OpenMoneyUI();
    SetActiveIfSet(_levelImage, false);
    _createdLevel.Reset(FindObjectOfType<LevelSettings>());
    if (!_createdLevel) Log::Error("FinishOperation found no LevelSettings; the level pays nothing");
    if (!_accuracyManager) Log::Error("FinishOperation has no AccuracyCalculatorManager; the level ends as failed");

    // The ease applies to the next switch only, so it has to be set before SwitchToCamera.
    if (auto* cameras = CameraManager::Instance()) {
        cameras->SetCameraEase(CameraBlendStyle::EaseInOut, kCameraBlendTime);
        cameras->SwitchToCamera(CameraType::FinishCamera);
    } else {
        Log::Error("FinishOperation found no CameraManager; the camera stays where it is");
    }

    if (_createdLevel) {
        _createdLevel->CloseExtraWall();
        _createdLevel->OpenStuffs();
    }
    StartRoutine(ShowLevelEnd());
}

Routine FinishOperation::ShowLevelEnd() {
    SetActiveIfSet(_levelEndUI, true);
    SetActiveIfSet(_panel, true);
    // The income label stays hidden through the count-up; OnCountedUp fills it in before showing
    // it.
    if (_netIncomeText) _netIncomeText->sceneObject()->SetActive(false);
    SetText(_budgetText, "$" + std::to_string(Earning()));
    SetText(_accuracyText, "0%");
    SetText(_netIncomeText, "$0");

    co_await WaitSeconds{kCountUpDelay};

    // The callbacks hold Refs and test them before use, since the label or this step may be gone
    // when the tween calls back.
    Ref<Text> accuracyText = _accuracyText;
    Ref<FinishOperation> self(this);
    // A tick every five points, so the count-up is heard climbing.
    auto lastTick = std::make_shared<int>(0);
    // The cast drops the fraction, so 87.6 counts up to 87 %, while the income is still worked out
    // from 87.6.
    TweenInt(this, 0, static_cast<int>(SuccessRate()), kCountUpTime,
             [accuracyText, lastTick](int value) {
                 SetText(accuracyText, std::to_string(value) + "%");
                 // Integer division puts values in groups of five: 4 to 5 ticks, 5 to 9 is silent,
                 // and a jump from 3 to 12 in one frame ticks once.
                 if (value / 5 != *lastTick / 5) DanfelHub::PlayCue(DanfelHub::SoundCue::CountTick);
                 *lastTick = value;
             })
        .OnComplete([self] {
            if (self) self->OnCountedUp();
        });
}

void FinishOperation::OnCountedUp() {
    const int income = Income(SuccessRate(), Earning());
    SetText(_netIncomeText, "$" + std::to_string(income));
    // Paid at once, win or fail; a win's marks go in the same commit, so a
    // game killed before the win counts keeps the win with its coins.
    DanfelHub::Central::SetIncome(income, true);
    if (_accuracyManager && _accuracyManager->LevelEndStatus() == LevelEndStatus::Win)
        WinLedger::RecordWin(income, PlayedKeyOfZone());
    if (_infoPanelController) _infoPanelController->MoneyPunch();
    if (_netIncomeText) _netIncomeText->sceneObject()->SetActive(true);
    StartRoutine(PlayParticles());
}

Routine FinishOperation::PlayParticles() {
    co_await WaitSeconds{kParticleDelay};
    SetActiveIfSet(_levelImage, true);
    SetActiveIfSet(_panel, false);
    // A level without an accuracy manager shows as failed, matching how GameManager ends it.
    const bool failed = !_accuracyManager || _accuracyManager->LevelEndStatus() == LevelEndStatus::Fail;
    if (failed) {
        if (_failParticle) _failParticle->Play();
        DanfelHub::Haptic::Fail();
        DanfelHub::PlayCue(DanfelHub::SoundCue::Fail);
    } else {
        if (_winParticle) _winParticle->Play();
        DanfelHub::Haptic::Success();
        DanfelHub::PlayCue(DanfelHub::SoundCue::Win);
        // The first-level tutorial is over once a level has been won.
        Prefs::SetLevelTutorial(0);
    }
    co_await WaitSeconds{kParticleTime};
    SetActiveIfSet(_levelImage, false);
    Exit();
}

// The panel and the level image were already switched off by PlayParticles, so only their
// level-end UI is left to hide.
void FinishOperation::OnExit() { SetActiveIfSet(_levelEndUI, false); }
