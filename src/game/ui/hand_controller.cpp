#include "game/ui/hand_controller.h"

#include "game/accuracy/feedback_controller.h"
#include "game/shared/inventory_data.h"
#include "game/level/level_settings.h"
#include "game/level/gameplay_mode_manager.h"
#include "game/level/gameplay_mode_taping.h"
#include "game/level/prefs.h"
#include "game/map/map_controller.h"
#include "game/painting/brush_controller.h"
#include "game/taping/hologram_tape_machine_controller.h"
#include "game/taping/tape_machine_controller.h"
#include "game/taping/tape_curler.h"
#include "game/taping/tape_creator.h"
#include "game/taping/tape_trimmer.h"
#include "game/ui/density_item.h"
#include "game/input/input_manager.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "game/ui/tab_controller.h"
#include "platform/deform/bend_deformer.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/scene/find.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"

REGISTER_COMPONENT(HandController);

using Gameplay::GameplayModeManager;
using Item::MenuItem;

namespace {

// Gives null for an unset parent or an index past the end; Park ignores null, so the hand then
// stays where it was.
Transform* ChildOf(const Ref<Transform>& parent, int index) {
    return parent && index < parent->childCount() ? parent->GetChild(index) : nullptr;
}

void SetAlpha(Image& image, float alpha) {
    Color c = image.color();
    c.a = alpha;
    image.SetColor(c);
}

}  // namespace

// ---- creation and subscriptions ----

void HandController::Awake() {
    // Inactive images are collected too, since UnloadContainer has to reach them all. The parent
    // is remembered because Park hangs the hand under menu items and SelectTab needs the way back.
    if (_hand) {
        for (Image* image : _hand->sceneObject()->GetComponentsInChildren<Image>(true)) _images.push_back(Ref<Image>(image));
        _firstParent.Reset(_hand->parent());
    }
    ResetCircle();
    ShowHand(false);
    if (_handImage) _handAnimator.Reset(_handImage->sceneObject()->GetComponent<Animator>());
    if (_handAnimator) _handAnimator->SetEnabled(false);
    ShowText(false);
    // A set _container means the first-level walk-through is still pending; SelectStencilTab gives
    // way while it is. It is chosen here because OnEnable subscribes whatever it holds.
    if (Prefs::LevelTutorial() == 1) _container = &HandController::SelectTapeMachine;
}

void HandController::OnEnable() {
    if (_container) GameplayModeManager::OnStartGameplay.Add(this, _container);
    GameplayModeManager::OnStartGameplay.Add(this, &HandController::SelectStencilTab);
    GameplayModeManager::OnFinishedGameplay.Add(this, &HandController::OpenRipTapeTutorial);
    MapController::OnOpenedMap.Add(this, &HandController::UnloadContainer);
    FeedbackController::OnPastedWrong.Add(this, &HandController::CheckUndoButtonTutorial);
    BrushController::OnBrushFilled.Add(this, &HandController::CheckFill);
    // The walk-through is armed when this pref is 1 and the idle hint when it is 0, so for one
    // value of the pref they do not compete for the hand.
    if (Prefs::LevelTutorial() == 0) {
        GameplayModeManager::OnStartGameplay.Add(this, &HandController::OpenTimer);
        GameplayModeManager::OnFinishedGameplay.Add(this, &HandController::CloseTimer);
    }
}

void HandController::OnDisable() {
    if (_container) GameplayModeManager::OnStartGameplay.Remove(this, _container);
    GameplayModeManager::OnStartGameplay.Remove(this, &HandController::SelectStencilTab);
    GameplayModeManager::OnFinishedGameplay.Remove(this, &HandController::OpenRipTapeTutorial);
    MapController::OnOpenedMap.Remove(this, &HandController::UnloadContainer);
    FeedbackController::OnPastedWrong.Remove(this, &HandController::CheckUndoButtonTutorial);
    BrushController::OnBrushFilled.Remove(this, &HandController::CheckFill);
    if (Prefs::LevelTutorial() == 0) {
        GameplayModeManager::OnStartGameplay.Remove(this, &HandController::OpenTimer);
        GameplayModeManager::OnFinishedGameplay.Remove(this, &HandController::CloseTimer);
    }
}

void HandController::OnDestroy() {
    GameplayModeManager::OnStartGameplay.Remove(this, &HandController::SelectTapeMachine);
    RemoveStepHandlers();
    InputManager::OnPointerDown.Remove(this, &HandController::CloseRipTapeTutorial);
    InputManager::OnPointerUp.Remove(this, &HandController::ReopenRipTapeTutorial);
    if (_ripCurler) _ripCurler->OnFinishedCurling.Remove(this, &HandController::CloseReopenedRipHint);
}

void HandController::RemoveStepHandlers() {
    using Input = InputManager;
    FeedbackController::OnPastedCorrect.Remove(this, &HandController::CountTapes);
    TapeTrimmer::OnUndoTape.Remove(this, &HandController::RetryTapeFreeflow);
    TapeCreator::OnDiscardedTape.Remove(this, &HandController::RetryTapeFreeflow);
    MenuItem::OnClick.Remove(this, &HandController::SelectTab);
    MenuItem::OnClick.Remove(this, &HandController::SizeChosenBeforeTab);
    MenuItem::OnClick.Remove(this, &HandController::Freeflow);
    MenuItem::OnClick.Remove(this, &HandController::StencilFreeflow);
    TabController::OnChangedTab.Remove(this, &HandController::SelectSize);
    TabController::OnChangedTab.Remove(this, &HandController::SelectStencil);
    TapeTrimmer::OnUndoTape.Remove(this, &HandController::CloseUndoButtonTutorial);
    GameplayModeManager::OnChangedMode.Remove(this, &HandController::FollowUndoButton);
    GameplayModeManager::OnChangedMode.Remove(this, &HandController::FollowTapeHint);
    for (Step step : {&HandController::CloseTapeFreeflow, &HandController::CloseFreeflow, &HandController::CloseFill,
                      &HandController::CloseStencilFreeflow})
        Input::OnPointerDown.Remove(this, step);
    // The idle hint may have subscribed its close once per opening.
    for (; _timerFreeflowOpened > 0; --_timerFreeflowOpened)
        Input::OnPointerDown.Remove(this, &HandController::CloseTimerFreeflow);
    for (Step step : {&HandController::Fill, &HandController::CloseTutorial}) Input::OnPointerUp.Remove(this, step);
}

void HandController::CloseGameplayHints() {
    RemoveStepHandlers();
    StopRoutine(_tapeHintAgain);
    StopClick();
    for (const char* loop : {"Freeflow", "Fill", "Slide"}) SetAnimation(loop, false);
    Animate(false);
    ZeroHandImage();
    ShowMeta(false);
    ShowHand(false);
    ShowText(false);
}

// ---- the first level, step by step ----

void HandController::SelectTapeMachine() { StartRoutine(TapeFreeflow()); }

Routine HandController::TapeFreeflow() {
    // After the frame's other starters of gameplay: the tape hint has the
    // hand and the text last.
    co_await EndOfFrame{};
    ShowTapeHint();
    FeedbackController::OnPastedCorrect.Add(this, &HandController::CountTapes);
    TapeTrimmer::OnUndoTape.Add(this, &HandController::RetryTapeFreeflow);
    // "Tap" taken at its word: the guide starts a strip on the press, glides
    // off, and the release throws the strip away.
    TapeCreator::OnDiscardedTape.Add(this, &HandController::RetryTapeFreeflow);
}

void HandController::ShowTapeHint() {
    SetText(kTapeHint);
    ShowText(true);
    ShowHand(true);
    ParkHome();
    ShowMeta(true);
    Animate(true);
    SetAnimation("Freeflow", true);
    InputManager::OnPointerDown.Remove(this, &HandController::CloseTapeFreeflow);
    InputManager::OnPointerDown.Add(this, &HandController::CloseTapeFreeflow);
    GameplayModeManager::OnChangedMode.Remove(this, &HandController::FollowTapeHint);
    GameplayModeManager::OnChangedMode.Add(this, &HandController::FollowTapeHint);
    // Found asleep too: the machine's controller sleeps with the machine
    // until the player picks the tape tool.
    if (!_tapeMachine) _tapeMachine.Reset(FindObjectOfType<TapeMachineController>(true));
    if (_tapeMachine) _tapeMachine->SetTutorial(true);
}

void HandController::CloseTapeFreeflow() {
    HideTapeHint();
    GameplayModeManager::OnChangedMode.Remove(this, &HandController::FollowTapeHint);
    // The guide is kept switched off, trigger and all, until the tutorial
    // shows it: outside the tutorial it must not catch the machine.
    if (!_tapeGuide) _tapeGuide.Reset(FindObjectOfType<HologramTapeMachineController>(true));
    if (_tapeGuide) {
        _tapeGuide->sceneObject()->SetActive(true);
        _tapeGuide->OpenHologram();
    }
}

void HandController::HideTapeHint() {
    ShowText(false);
    Animate(false);
    ShowMeta(false);
    SetAnimation("Freeflow", false);
    ZeroHandImage();
    ShowHand(false);
    InputManager::OnPointerDown.Remove(this, &HandController::CloseTapeFreeflow);
}

void HandController::FollowTapeHint(Gameplay::Mode::GameplayMode* mode) {
    // The hint asks for a strip: with a colour or a size picked first a drag
    // paints, and a press there must not wake the guide, which would catch
    // the machine and start a strip by itself once taping is back. It goes
    // with the taping mode and comes back with it.
    if (Gameplay::Mode::TapingMode::Is(mode)) {
        if (!Showing(kTapeHint)) ShowTapeHint();
    } else if (Showing(kTapeHint)) {
        HideTapeHint();
    }
}

void HandController::CountTapes() {
    FeedbackController::OnPastedCorrect.Remove(this, &HandController::CountTapes);
    TapeTrimmer::OnUndoTape.Remove(this, &HandController::RetryTapeFreeflow);
    TapeCreator::OnDiscardedTape.Remove(this, &HandController::RetryTapeFreeflow);
    StopRoutine(_tapeHintAgain);
    // A strip laid right but short of the line's end leaves the guide
    // waiting there: it would linger through painting and catch the machine
    // when it passes by on the next line.
    if (_tapeGuide && _tapeGuide->enterCount() > 0) _tapeGuide->sceneObject()->SetActive(false);
    SelectPaint();
}

void HandController::RetryTapeFreeflow() {
    // The guide has glided to the line's end (or gone) and the machine stays
    // where the undone or thrown-away strip ended: without going back, a new
    // player has no hint and no guide, and a strip from there cannot cover
    // the line. The step still waits for a strip laid right.
    InputManager::OnPointerDown.Remove(this, &HandController::CloseTapeFreeflow);
    if (!_tapeGuide) _tapeGuide.Reset(FindObjectOfType<HologramTapeMachineController>(true));
    if (_tapeGuide) _tapeGuide->Rewind();
    if (!_tapeMachine) _tapeMachine.Reset(FindObjectOfType<TapeMachineController>(true));
    if (_tapeMachine) _tapeMachine->SetTutorial(true);
    StopRoutine(_tapeHintAgain);
    _tapeHintAgain = StartRoutine(TapeHintAgain());
}

Routine HandController::TapeHintAgain() {
    // After the undo hint, which closes on the same undo.
    co_await EndOfFrame{};
    ShowTapeHint();
}

void HandController::SelectPaint() {
    SetText("Select Paint");
    ShowText(true);
    // SelectTab compares the tapped item with this same second child, so the two indexes must
    // change together. With fewer than two paints the hand does not move and no tap completes the
    // step.
    Park(ChildOf(_paintContent, 1));
    ShowHand(true);
    PlayClick();
    ZeroHandImage();
    MenuItem::OnClick.Add(this, &HandController::SelectTab);
}

void HandController::SelectTab(const MenuItem::DTO* record) {
    if (!dynamic_cast<const Item::PaintItem::PaintItemDTO*>(record)) return;
    Transform* pointedAt = ChildOf(_paintContent, 1);
    if (!pointedAt || record->itemTransform != pointedAt) return;
    SetText("Select Size Tab");
    if (_hand && _firstParent) {
        _hand->SetParent(_firstParent.get(), true);
        if (_tab) _hand->SetPosition(_tab->position());
    }
    MenuItem::OnClick.Remove(this, &HandController::SelectTab);
    TabController::OnChangedTab.Add(this, &HandController::SelectSize);
    MenuItem::OnClick.Add(this, &HandController::SizeChosenBeforeTab);
    // Asked to open a tab that is open already, the step is done at once.
    auto* tabs = FindObjectOfType<TabController>();
    if (tabs && _tab && tabs->CurrentTab().tab.get() == _tab.get()) SelectSize(tabs->CurrentTab());
}

void HandController::SizeChosenBeforeTab(const MenuItem::DTO* record) {
    // A size is only ever chosen with the size tab open: the tab step is done.
    if (!dynamic_cast<const Item::DensityItem::DensityItemDTO*>(record) || !_tab) return;
    SelectSize(TabData{Ref<Transform>(_tab.get()), {}});
    // Subscribed during this very click, the size step would first hear the next one.
    Freeflow(record);
}

void HandController::SelectSize(const TabData& tabData) {
    if (!_tab || tabData.tab.get() != _tab.get()) return;
    SetText("Select Brush Size");
    Park(_size.get());
    TabController::OnChangedTab.Remove(this, &HandController::SelectSize);
    MenuItem::OnClick.Remove(this, &HandController::SizeChosenBeforeTab);
    MenuItem::OnClick.Add(this, &HandController::Freeflow);
}

void HandController::Freeflow(const MenuItem::DTO* record) {
    if (!dynamic_cast<const Item::DensityItem::DensityItemDTO*>(record)) return;
    if (!_size || record->itemTransform != _size.get()) return;
    SetText("Drag to Paint");
    ParkHome();
    // This disables the Image component, while StopClick deactivates its object. Click only
    // reactivates the object, so a later hint that wants the ripple must enable the image again,
    // as SelectStencilTab does.
    EnableImage(_handCircle, false);
    StopClick();
    ShowMeta(true);
    Animate(true);
    SetAnimation("Freeflow", true);
    MenuItem::OnClick.Remove(this, &HandController::Freeflow);
    InputManager::OnPointerDown.Add(this, &HandController::CloseFreeflow);
}

void HandController::CloseFreeflow() {
    ShowText(false);
    ShowMeta(false);
    SetAnimation("Freeflow", false);
    Animate(false);
    ZeroHandImage();
    ShowHand(false);
    InputManager::OnPointerDown.Remove(this, &HandController::CloseFreeflow);
    // The fill prompt waits for the release, so it does not appear in the middle of the stroke
    // that closed this one.
    InputManager::OnPointerUp.Add(this, &HandController::Fill);
}

void HandController::Fill() {
    SetText("Tap and Hold to FILL");
    ShowText(true);
    Animate(true);
    ShowHand(true);
    SetAnimation("Fill", true);
    // CloseTutorial also calls Fill directly, when this subscription is already gone; the removal
    // matters on the first pass, after CloseFreeflow.
    InputManager::OnPointerUp.Remove(this, &HandController::Fill);
    InputManager::OnPointerDown.Add(this, &HandController::CloseFill);
}

void HandController::CloseFill() {
    ShowText(false);
    SetAnimation("Fill", false);
    // Back to full size before hiding, so that the next hint does not start with a scale left over
    // from the fill animation.
    if (_handImage) _handImage->SetLocalScale(Vec3(1.f));
    ShowHand(false);
    InputManager::OnPointerDown.Remove(this, &HandController::CloseFill);
    InputManager::OnPointerUp.Add(this, &HandController::CloseTutorial);
}

void HandController::CloseTutorial() {
    InputManager::OnPointerUp.Remove(this, &HandController::CloseTutorial);
    // Until the player has filled the brush once, every stroke asks again.
    if (!_isFill) {
        Fill();
        return;
    }
    ShowText(false);
    ShowHand(false);
}

// ---- the rip hint ----

void HandController::OpenRipTapeTutorial() {
    // Gameplay is over: what its hints ask can no longer be done, and the
    // finish panel comes next; none of them may stay over it.
    CloseGameplayHints();
    if (!FindObjectOfType<BendDeformer>()) return;  // every laid tape bends; no tape, nothing to rip
    ShowRipHint();
}

void HandController::ShowRipHint() {
    InputManager::OnPointerDown.Add(this, &HandController::CloseRipTapeTutorial);
    if (_infoText) _infoText->SetEnabled(true);  // a hint shown again after the chain unloaded
    SetText("Slide To Rip Tape");
    ShowText(true);
    StopClick();
    if (_handCircle) _handCircle->sceneObject()->SetActive(false);
    ShowMeta(false);
    if (_fillImage) _fillImage->SetActive(false);
    if (_arrow) {
        _arrow->sceneObject()->SetActive(true);
        _arrow->SetEnabled(true);
    }
    EnableImageOf(_handImage.get(), true);
    ShowHand(true);
    ParkHome();
    Animate(true);
    SetAnimation("Slide", true);
}

void HandController::HideRipHint() {
    InputManager::OnPointerDown.Remove(this, &HandController::CloseRipTapeTutorial);
    ShowHand(false);
    ShowText(false);
    if (_arrow) _arrow->sceneObject()->SetActive(false);
    SetAnimation("Slide", false);
    Animate(false);
}

void HandController::CloseRipTapeTutorial() {
    HideRipHint();
    if (_container) GameplayModeManager::OnStartGameplay.Remove(this, _container);
    UnloadContainer();
    // A slide too short to pull the strips off leaves them curling and
    // waiting: the release shows the hint again, so the player slides again.
    InputManager::OnPointerUp.Remove(this, &HandController::ReopenRipTapeTutorial);
    InputManager::OnPointerUp.Add(this, &HandController::ReopenRipTapeTutorial);
}

void HandController::ReopenRipTapeTutorial() {
    InputManager::OnPointerUp.Remove(this, &HandController::ReopenRipTapeTutorial);
    auto* curler = FindObjectOfType<TapeCurler>();
    if (!curler || !curler->isOpenCurling()) return;
    if (_ripCurler.get() != curler) {
        if (_ripCurler) _ripCurler->OnFinishedCurling.Remove(this, &HandController::CloseReopenedRipHint);
        _ripCurler.Reset(curler);
        curler->OnFinishedCurling.Add(this, &HandController::CloseReopenedRipHint);
    }
    ShowRipHint();
}

void HandController::CloseReopenedRipHint() {
    // The strips came off: the finish panel is next, and no hint stays over it.
    InputManager::OnPointerUp.Remove(this, &HandController::ReopenRipTapeTutorial);
    HideRipHint();
}

void HandController::UnloadContainer() {
    // Clearing this also lifts the block in SelectStencilTab, so the stencil hint can open at a
    // later start of gameplay.
    _container = nullptr;
    Animate(false);
    if (_meta) EnableImageOf(&_meta->transform(), false);
    EnableImage(_arrow, false);
    if (_infoText) _infoText->SetEnabled(false);
    EnableImage(_handCircle, false);
    for (const Ref<Image>& image : _images) EnableImage(image, false);
}

// ---- the stencil hint ----

void HandController::SelectStencilTab() {
    if (Prefs::StencilTutorial() != 0 || !_stencilTab || !_stencilTab->sceneObject()->activeSelf()) return;
    // The first level's walk-through takes the hand at this same start; a
    // stencil hint opened now would be written as shown and never be seen.
    if (_container) return;
    if (!LevelHandsAStencil()) return;
    Prefs::SetStencilTutorial(1);
    EnableImageOf(_handImage.get(), true);
    EnableImage(_handCircle, true);
    ShowText(true);
    ShowHand(true);
    SetText("Select Stencil Tab");
    ZeroHandImage();
    Park(_stencilTab.get());
    PlayClick();
    TabController::OnChangedTab.Add(this, &HandController::SelectStencil);
    auto* tabs = FindObjectOfType<TabController>();
    if (tabs && tabs->CurrentTab().tab.get() == _stencilTab.get()) SelectStencil(tabs->CurrentTab());
}

bool HandController::LevelHandsAStencil() const {
    // The tab shows whatever stencils the player carries; in a level whose
    // picture has none the once-ever hint would teach a press that only
    // spoils the wall, and be used up where it cannot help. It waits for a
    // level that hands a stencil out. A wall with no level has only the tab.
    const auto* level = sceneObject()->GetComponentInParent<LevelSettings>();
    if (!level) return true;
    for (const auto& item : level->RequiredItems())
        if (dynamic_cast<const InventoryStencilData*>(item.get())) return true;
    return false;
}

void HandController::SelectStencil(const TabData& tabData) {
    if (!_stencilTab || tabData.tab.get() != _stencilTab.get()) return;
    SetText("Select Stencil");
    Park(ChildOf(_stencilContent, 0));
    TabController::OnChangedTab.Remove(this, &HandController::SelectStencil);
    MenuItem::OnClick.Add(this, &HandController::StencilFreeflow);
}

void HandController::StencilFreeflow(const MenuItem::DTO* record) {
    // Any stencil will do, unlike the paint and size steps, which wait for the very item under the
    // hand.
    if (!dynamic_cast<const Item::StencilItem::StencilItemDTO*>(record)) return;
    SetText("Drag to Move Stencil");
    ParkHome();
    EnableImage(_handCircle, false);
    StopClick();
    if (_meta) EnableImageOf(&_meta->transform(), true);
    ShowMeta(true);
    Animate(true);
    SetAnimation("Freeflow", true);
    MenuItem::OnClick.Remove(this, &HandController::StencilFreeflow);
    InputManager::OnPointerDown.Add(this, &HandController::CloseStencilFreeflow);
}

void HandController::CloseStencilFreeflow() {
    ShowText(false);
    Animate(false);
    ShowMeta(false);
    SetAnimation("Freeflow", false);
    ZeroHandImage();
    ShowHand(false);
    InputManager::OnPointerDown.Remove(this, &HandController::CloseStencilFreeflow);
}

// ---- the undo hint ----

void HandController::CheckUndoButtonTutorial() {
    if (Prefs::UndoButtonTutorial() != 0) return;
    Prefs::SetUndoButtonTutorial(1);
    ShowUndoHint();
    TapeTrimmer::OnUndoTape.Add(this, &HandController::CloseUndoButtonTutorial);
    GameplayModeManager::OnChangedMode.Add(this, &HandController::FollowUndoButton);
}

void HandController::ShowUndoHint() {
    ShowText(true);
    ShowHand(true);
    EnableImageOf(_handImage.get(), true);
    EnableImage(_handCircle, true);
    SetText("Undo Tape");
    Park(_undoButton.get());
    ZeroHandImage();
    PlayClick();
}

void HandController::FollowUndoButton(Gameplay::Mode::GameplayMode* mode) {
    // The undo button shows only in taping: the hint goes and comes with it.
    if (Gameplay::Mode::TapingMode::Is(mode)) {
        ShowUndoHint();
    } else if (Showing("Undo Tape")) {
        StopClick();
        ShowText(false);
        ShowHand(false);
    }
}

void HandController::CloseUndoButtonTutorial() {
    ShowText(false);
    ShowHand(false);
    EnableImage(_handCircle, false);
    TapeTrimmer::OnUndoTape.Remove(this, &HandController::CloseUndoButtonTutorial);
    GameplayModeManager::OnChangedMode.Remove(this, &HandController::FollowUndoButton);
}

// ---- the idle hint ----

void HandController::OpenTimer() {
    _timer = 0.f;
    _isCount = true;
}

void HandController::CloseTimer() { _isCount = false; }

void HandController::Update() {
    if (!_isCount) return;
    // Time counts only while nothing is pressed. The test comes before the addition, so the hint
    // opens one frame after the limit is reached: with a limit of 5 and frames of 0.5, ten frames
    // fill the timer and the eleventh opens it.
    if (!_isClick) {
        if (_timer < kIdleSeconds) {
            _timer += Time::deltaTime();
        } else {
            OpenTimerFreeflow();
            // Counting restarts at once, so a player who stays idle gets the hint opened again,
            // with one more subscription each time.
            _timer = 0.f;
        }
    }
    // Any touch counts here, on the menu too: the player is not idle.
    if (Input::GetMouseButtonDown(0)) {
        _timer = 0.f;
        _isClick = true;
    }
    // Tested after the press, so a tap that begins and ends within one frame leaves _isClick false
    // and the timer running.
    if (Input::GetMouseButtonUp(0)) _isClick = false;
}

void HandController::LateUpdate() {
    // Both flags matter: ShowText switches the object, while UnloadContainer disables the text
    // component.
    const bool shown = _infoText && _infoText->sceneObject()->activeInHierarchy() && _infoText->enabled();
    // Logs when the text appears or its words change while it is up, not on each frame. Coming
    // after Update, it sees only the last of several texts set there.
    if (shown && (!_textWasShown || _infoText->text() != _loggedText)) {
        _loggedText = _infoText->text();
        Log::Info(kLogPrefix + _loggedText);
    }
    _textWasShown = shown;
}

void HandController::OpenTimerFreeflow() {
    EnableImage(_handCircle, false);
    StopClick();
    SetText("Drag to Paint");
    ShowText(true);
    ShowHand(true);
    ParkHome();
    EnableImageOf(_handImage.get(), true);
    ZeroHandImage();
    ShowMeta(true);
    if (_meta) EnableImageOf(&_meta->transform(), true);
    Animate(true);
    SetAnimation("Freeflow", true);
    InputManager::OnPointerDown.Add(this, &HandController::CloseTimerFreeflow);
    ++_timerFreeflowOpened;
}

void HandController::CloseTimerFreeflow() {
    SetAnimation("Freeflow", false);
    ShowText(false);
    ShowHand(false);
    ShowMeta(false);
    Animate(false);
    InputManager::OnPointerDown.Remove(this, &HandController::CloseTimerFreeflow);
    // One call drops one subscription and one count, so after three idle openings it takes three
    // calls to reach 0. OnDestroy removes as many as are left.
    if (_timerFreeflowOpened > 0) --_timerFreeflowOpened;
}

void HandController::CheckFill() { _isFill = true; }

// ---- the click loop ----

void HandController::PlayClick() {
    // One loop at a time: a second would outlive StopClick and keep the
    // hand pressing through the next drag hint.
    StopRoutine(_clickLoop);
    _clickLoop = StartRoutine(ClickLoop());
}

// The tweens report by callback, so the loop polls a flag: Click clears _isClicked, the end of the
// ripple sets it, and the next pass presses again. Without a hand image the flag stays false and
// the loop just idles.
Routine HandController::ClickLoop() {
    Click();
    while (true) {
        co_await NextFrame{};
        if (_isClicked) Click();
    }
}

// One press takes about 1.1 seconds. The hand shrinks for 0.3; then the circle grows for 0.8 and
// fades during the last 0.4 of that. Meanwhile the hand waits 0.2 and grows back in 0.3, so it is
// at full size by 0.8, before the next press begins.
void HandController::Click() {
    _isClicked = false;
    if (!_handImage) return;
    // The callbacks can run after this component is gone, so they hold a Ref and test it before
    // touching any member.
    Ref<HandController> self(this);
    TweenScale(*_handImage, 0.8f, 0.3f).OnComplete([self] {
        if (!self) return;
        if (self->_handCircle) {
            Image& circle = *self->_handCircle;
            circle.sceneObject()->SetActive(true);
            TweenScale(circle.transform(), 1.f, 0.8f);
            TweenFade(circle, 0.f, 0.4f).SetDelay(0.4f).OnComplete([self] {
                if (!self) return;
                self->ResetCircle();
                self->_isClicked = true;
            });
        } else {
            self->_isClicked = true;
        }
        if (self->_handImage) TweenScale(*self->_handImage, 1.f, 0.3f).SetDelay(0.2f);
    });
}

// The loop can be stopped in mid-press, so the circle and the hand's scale are put back to rest
// explicitly.
void HandController::StopClick() {
    StopRoutine(_clickLoop);
    ResetCircle();
    if (_handImage) _handImage->SetLocalScale(Vec3(1.f));
}

// Restores the ripple's starting state. Click leaves the circle full size with alpha 0, so without
// this the next ripple could not be seen.
void HandController::ResetCircle() {
    if (!_handCircle) return;
    _handCircle->transform().SetLocalScale(Vec3(0.f));
    _handCircle->sceneObject()->SetActive(false);
    SetAlpha(*_handCircle, 1.f);
}

// ---- small helpers ----

void HandController::Park(Transform* at) {
    // A missing target leaves the hand under its current parent. Otherwise it becomes the target's
    // child, and so moves and hides with that item until it is given another parent.
    if (!_hand || !at) return;
    _hand->SetParent(at, true);
    _hand->SetLocalPosition(Vec3(0.f));
}

bool HandController::Showing(const std::string& text) const {
    return _infoText && _infoText->sceneObject()->activeSelf() && _infoText->text() == text;
}

void HandController::SetText(const std::string& text) {
    if (_infoText) _infoText->SetText(text);
}

void HandController::ShowText(bool on) {
    if (_infoText) _infoText->sceneObject()->SetActive(on);
}

void HandController::ShowHand(bool on) {
    if (_hand) _hand->sceneObject()->SetActive(on);
}

void HandController::ShowMeta(bool on) {
    if (_meta) _meta->SetActive(on);
}

void HandController::ZeroHandImage() {
    if (_handImage) _handImage->SetLocalPosition(Vec3(0.f));
}

void HandController::Animate(bool on) {
    if (_handAnimator) _handAnimator->SetEnabled(on);
}

void HandController::SetAnimation(const char* parameter, bool on) {
    if (_handAnimator) _handAnimator->SetBool(parameter, on);
}

void HandController::EnableImage(const Ref<Image>& image, bool on) {
    if (image) image->SetEnabled(on);
}

void HandController::EnableImageOf(Transform* on, bool enabled) {
    // Serves transforms for which no Image reference is held; one without an Image is ignored.
    if (!on) return;
    if (auto* image = on->sceneObject()->GetComponent<Image>()) image->SetEnabled(enabled);
}
