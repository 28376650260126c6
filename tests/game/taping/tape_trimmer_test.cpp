/*
 * Checks the undo button for laid strips: each click takes the newest strip off through the
 * curler, and the button can be pressed only while strips remain. Strips are laid with the
 * simulated pointer, and the trimmer learns of them as they are made. Mode changes and the end of
 * gameplay are raised directly as events, without a running game.
 */
#include "game/level/gameplay_mode_manager.h"
#include "game/level/gameplay_mode_painting.h"
#include "game/level/gameplay_mode_stencil.h"
#include "game/level/gameplay_mode_taping.h"
#include "game/taping/tape_curler.h"
#include "game/taping/tape_trimmer.h"
#include "platform/ui/button.h"
#include "taping_scene.h"

namespace {

class Trimmer : public TapingScene {
protected:
    void SetUp() override {
        TapingScene::SetUp();
        auto* curlerObject = SceneObject::Create("Curler");
        curlerObject->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        curler = curlerObject->AddComponent<TapeCurler>();
        undo = SceneObject::Create("Undo")->AddComponent<Button>();
        auto* o = SceneObject::Create("Trimmer");
        // Kept inactive until the curler and the button are set, so the trimmer finds both when it
        // starts.
        o->SetActive(false);
        trimmer = o->AddComponent<TapeTrimmer>();
        trimmer->_tapeCurler.Reset(curler);
        trimmer->_undoButton.Reset(undo);
        o->SetActive(true);
        TapeTrimmer::OnUndoTape.Add([this] { ++undos; });
    }
    Tape* Lay(float y) {
        // Each strip starts from x = -1 again, because the machine stays where the previous one
        // ended; eight frames make it 0.8 long.
        rig->transform().SetPosition({-1.f, y, kMachineZ});
        return LayStrip({12.f, 0.f}, 8);
    }

    TapeCurler* curler = nullptr;
    Button* undo = nullptr;
    TapeTrimmer* trimmer = nullptr;
    int undos = 0;
};

TEST_F(Trimmer, UndoTakesTheNewestStripFirstAndDisablesTheButtonWhenNoneIsLeft) {
    EXPECT_FALSE(undo->interactable());
    std::vector<Ref<SceneObject>> roots;
    for (float y : {-1.f, 0.f, 1.f}) {
        Tape* t = Lay(y);
        ASSERT_NE(t, nullptr);
        // These references turn empty when the object is destroyed, which shows exactly which
        // strip has gone.
        roots.emplace_back(t->transform().parent()->sceneObject());
        EXPECT_TRUE(undo->interactable());
    }
    ASSERT_EQ(trimmer->createdTapes().size(), 3u);
    const int selections = HapticCount(HapticPreset::Selection);
    for (int i = 2; i >= 0; --i) {
        SCOPED_TRACE(i);
        undo->onClick.Invoke();
        // The count and the button change with the click itself, before the strip has gone. For i
        // = 2 that is one undo with two strips left; at i = 0 the button goes off.
        EXPECT_EQ(undos, 3 - i);
        EXPECT_EQ(undo->interactable(), i > 0);
        // Leaves time for the strip to curl off and be destroyed before the next click.
        engine.RunSeconds(1.4f, kDt);
        EXPECT_FALSE(roots[i]);
        for (int j = 0; j < i; ++j) EXPECT_TRUE(roots[j]);
    }
    EXPECT_EQ(HapticCount(HapticPreset::Selection) - selections, 3);
}

TEST_F(Trimmer, UndoButtonShowsOnlyInTapingModeAndKeepsItsState) {
    auto* modes = SceneObject::Create("Modes");
    auto* taping = modes->AddComponent<Gameplay::Mode::TapingMode>();
    auto* painting = modes->AddComponent<Gameplay::Mode::PaintingMode>();
    auto* stencil = modes->AddComponent<StencilMode>();
    ASSERT_NE(Lay(0.f), nullptr);
    ASSERT_TRUE(undo->interactable());
    struct Case { Gameplay::Mode::GameplayMode* mode; bool shown; };
    // Taping comes after each of the other modes, so the button has to return as well as hide.
    for (auto c : {Case{painting, false}, Case{taping, true}, Case{stencil, false}, Case{taping, true}}) {
        Gameplay::GameplayModeManager::OnChangedMode.Raise(c.mode);
        EXPECT_EQ(undo->sceneObject()->activeSelf(), c.shown);
        EXPECT_TRUE(undo->interactable());
    }
}

TEST_F(Trimmer, EndOfGameplayForgetsEveryStrip) {
    Tape* t = Lay(0.f);
    ASSERT_NE(t, nullptr);
    Ref<Tape> kept(t);
    Gameplay::GameplayModeManager::OnFinishedGameplay.Raise();
    EXPECT_TRUE(trimmer->createdTapes().empty());
    EXPECT_FALSE(undo->interactable());
    // A click that gets through anyway takes nothing away.
    trimmer->RemoveTape();
    // Longer than the 1.4 s a removal is given above, so a strip wrongly taken off would be gone
    // by now.
    engine.RunSeconds(1.5f, kDt);
    EXPECT_TRUE(kept);
    EXPECT_EQ(undos, 0);
}

}  // namespace
