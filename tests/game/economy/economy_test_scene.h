#pragma once
#include "game/core/loop_test_fixture.h"
#include "game/core/the_loop.h"
#include "game/core/ui_loop.h"
#include "platform/object/scene_object.h"

// The loop object and a coin display, so a spend or a paid coin reaches the
// stored balance as it does in play.
class EconomyTest : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        SceneObject* loop = Inactive("Loop");
        loop->AddComponent<DF::Loader::UI_Loop>();
        loop->AddComponent<DF::Core::TheLoop>();
        loop->SetActive(true);
        SceneObject::Create("Coins")->AddComponent<TestCoinCommitter>();
    }
};
