#pragma once
#include <string>
#include <vector>

#include "game/level/gameplay_mode.h"
#include "game/taping/hologram_tape_machine_controller.h"
#include "game/taping/tape_curler.h"
#include "game/taping/tape_machine_controller.h"
#include "game/shared/menu_item.h"
#include "game/ui/tab_data.h"
#include "platform/loop/routine.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// The tutorial hand: a pointing hand and a line of instruction text. In the
// first level it walks the player through laying a tape, choosing a colour,
// the size tab and a size, painting, filling and ripping; besides that it
// points once ever at the stencil tab and at the undo button, at the rip at
// the end of every stage with tapes, and after the first level at the wall
// when the player has not touched it for ten seconds.
//
// Each step of a chain is the one handler subscribed at that moment: a step
// ignores what it does not wait for, and arms the next one when it is done.
class HandController : public Component {
public:
    static constexpr float kIdleSeconds = 10.f;
    // Each instruction shown is logged after this.
    static constexpr const char* kLogPrefix = "Hand: ";
    static constexpr const char* kTapeHint = "Tap and Drag To Taping";

    Ref<Transform> _hand;
    Ref<Transform> _handImage;
    Ref<Image> _handCircle;
    Ref<SceneObject> _meta;
    Ref<SceneObject> _fillImage;
    Ref<Transform> _paintContent;
    Ref<Transform> _stencilContent;
    Ref<Transform> _tab;
    Ref<Transform> _stencilTab;
    Ref<Transform> _size;
    Ref<Image> _arrow;
    Ref<Text> _infoText;
    Ref<Transform> _undoButton;
    // The level's tape machine and its guide, set where the level is built:
    // both sleep until the player picks the tape tool, so finding them means
    // a search of every object, asleep ones too, in the frame the walk-through
    // starts. Left empty, or once gone, they are searched for as before.
    Ref<TapeMachineController> _tapeMachine;
    Ref<HologramTapeMachineController> _tapeGuide;
    bool _isFill = false;
    FIELDS(_hand, _handImage, _handCircle, _meta, _fillImage, _paintContent, _stencilContent, _tab, _stencilTab, _size,
           _arrow, _infoText, _undoButton, _tapeMachine, _tapeGuide, _isFill)

    // Whether the first level's walk-through is still waiting to start or run.
    bool TutorialPending() const { return _container != nullptr; }
    bool counting() const { return _isCount; }
    float idleTime() const { return _timer; }

    // The first-level chain, step by step.
    void SelectTapeMachine();
    void CloseTapeFreeflow();
    void CountTapes();
    // A strip undone or thrown away before any was laid right: the first
    // step again, from the line's start.
    void RetryTapeFreeflow();
    void SelectPaint();
    void SelectTab(const Item::MenuItem::DTO* record);
    // A size chosen while the size-tab hint shows: that step is done.
    void SizeChosenBeforeTab(const Item::MenuItem::DTO* record);
    void SelectSize(const TabData& tabData);
    void Freeflow(const Item::MenuItem::DTO* record);
    void CloseFreeflow();
    void Fill();
    void CloseFill();
    void CloseTutorial();
    // The rip hint, which also closes the chain.
    void OpenRipTapeTutorial();
    void CloseRipTapeTutorial();
    // After a release, while the strips still curl and wait for more slide.
    void ReopenRipTapeTutorial();
    void CloseReopenedRipHint();
    void UnloadContainer();
    // The stencil hint (once ever).
    void SelectStencilTab();
    void SelectStencil(const TabData& tabData);
    void StencilFreeflow(const Item::MenuItem::DTO* record);
    void CloseStencilFreeflow();
    // The undo hint (once ever).
    void CheckUndoButtonTutorial();
    void CloseUndoButtonTutorial();
    // The undo hint hides outside taping, with its button, and comes back in it.
    void FollowUndoButton(Gameplay::Mode::GameplayMode* mode);
    // The idle hint (after the first level).
    void OpenTimer();
    void CloseTimer();
    void OpenTimerFreeflow();
    void CloseTimerFreeflow();
    void CheckFill();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A chain left half-way (the level ended or was left) must not call a
    // destroyed hand: every step and hint handler goes with it.
    void OnDestroy() override;
    void Update() override;
    // Logs each instruction as it comes up, so a play's report tells what the hand said.
    void LateUpdate() override;

private:
    using Step = void (HandController::*)();

    Routine TapeFreeflow();
    void ShowTapeHint();
    void HideTapeHint();
    // The tape hint shows only in taping, the mode its drag lays a strip in.
    void FollowTapeHint(Gameplay::Mode::GameplayMode* mode);
    Routine TapeHintAgain();
    Routine ClickLoop();
    void PlayClick();
    void StopClick();
    void Click();
    void ResetCircle();

    // Every step and hint handler of gameplay, which the end of gameplay or
    // the hand's destruction leaves without anything to wait for.
    void RemoveStepHandlers();
    void CloseGameplayHints();
    void ShowRipHint();
    // The rip hint off the screen, its press no longer awaited.
    void HideRipHint();
    void ShowUndoHint();
    bool Showing(const std::string& text) const;
    // Whether the level this hand belongs to hands out a stencil.
    bool LevelHandsAStencil() const;

    void Park(Transform* at);
    void ParkHome() { Park(_firstParent.get()); }
    void SetText(const std::string& text);
    void ShowText(bool on);
    void ShowHand(bool on);
    void ShowMeta(bool on);
    void ZeroHandImage();
    void Animate(bool on);
    void SetAnimation(const char* parameter, bool on);
    void EnableImage(const Ref<Image>& image, bool on);
    void EnableImageOf(Transform* on, bool enabled);

    bool _isClicked = false;
    RoutineHandle _clickLoop;
    RoutineHandle _tapeHintAgain;
    Ref<Animator> _handAnimator;
    Ref<Transform> _firstParent;
    Step _container = nullptr;
    Ref<TapeCurler> _ripCurler;  // whose end closes a rip hint shown again
    std::vector<Ref<Image>> _images;
    float _timer = 0.f;
    bool _isCount = false;
    bool _isClick = false;
    int _timerFreeflowOpened = 0;  // subscriptions of CloseTimerFreeflow not yet removed
    bool _textWasShown = false;
    std::string _loggedText;

};
