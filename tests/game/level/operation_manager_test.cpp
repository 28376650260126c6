/*
 * Drives an OperationManager with journal steps that end only when a test calls Finish. Entering,
 * leaving and the end of the run are written to one journal, so their relative order is what the
 * tests compare. Steps follow each other inside the Finish call itself; engine frames matter only
 * for the per-frame updates. A run begins either by the OnStartGame event or by StartOperations.
 */
#include "game/level/operation_manager.h"

#include <gtest/gtest.h>

#include "game/level/game_manager.h"
#include "level_run_scene.h"

namespace {

class OperationManagerTest : public LevelRunTest {
protected:
    void SetUp() override {
        LevelRunTest::SetUp();
        // The end of the run goes into the same journal as the steps, which lets a test see that
        // it follows the last exit.
        OperationManager::OnFinishedOperations.Add([this] { journal.push_back("finished"); });
    }

    OperationManager* AddManager(std::vector<JournalOperation*> steps) {
        auto* o = SceneObject::Create("Operations");
        o->SetActive(false);
        auto* manager = o->AddComponent<OperationManager>();
        // The order of the argument becomes the running order, and the list is complete before the
        // manager wakes.
        for (auto* step : steps) manager->_operations.emplace_back(step);
        o->SetActive(true);
        return manager;
    }
};

TEST_F(OperationManagerTest, StepsRunInListOrderEachExitEnteringTheNext) {
    auto* a = AddStep("GoTo");
    auto* b = AddStep("Paint");
    auto* c = AddStep("Finish");
    // Listed out of creation order: the list decides, not the scene.
    auto* manager = AddManager({b, a, c});
    EXPECT_EQ(manager->OperationCount(), 3);
    EXPECT_EQ(manager->CurrentOperation(), nullptr);

    GameManager::OnStartGame.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"Paint enter"}));
    EXPECT_EQ(manager->CurrentOperation(), b);

    b->Finish();
    // This works with no frame in between because finishing b has already entered a.
    a->Finish();
    EXPECT_EQ(journal, (std::vector<std::string>{"Paint enter", "Paint exit", "GoTo enter", "GoTo exit",
                                                 "Finish enter"}));
    c->Finish();
    EXPECT_EQ(journal.back(), "finished");
    EXPECT_EQ(journal[journal.size() - 2], "Finish exit");
    // The last step stays current after the run.
    EXPECT_EQ(manager->CurrentOperation(), c);
}

TEST_F(OperationManagerTest, OneStepLeadsStraightToTheEnd) {
    auto* only = AddStep("Only");
    auto* manager = AddManager({only});
    manager->StartOperations();
    only->Finish();
    EXPECT_EQ(journal, (std::vector<std::string>{"Only enter", "Only exit", "finished"}));
    EXPECT_EQ(manager->CurrentOperation(), only);
}

TEST_F(OperationManagerTest, CurrentStepIsUpdatedEachFrameAlsoAfterTheEnd) {
    auto* a = AddStep("A");
    auto* b = AddStep("B");
    AddManager({a, b});
    engine.RunFrames(3, kDt);
    EXPECT_EQ(a->updates, 0);  // nothing is current before the run

    GameManager::OnStartGame.Raise();
    // These 4 frames all go to a. After both steps finish, b stays current, so the next 5 frames
    // go to b while a stays at 4.
    engine.RunFrames(4, kDt);
    EXPECT_EQ(a->updates, 4);
    EXPECT_EQ(b->updates, 0);

    a->Finish();
    b->Finish();
    engine.RunFrames(5, kDt);
    EXPECT_EQ(a->updates, 4);
    EXPECT_EQ(b->updates, 5);
}

TEST_F(OperationManagerTest, NewRunStartsAgainFromTheFirstStep) {
    auto* a = AddStep("A");
    auto* b = AddStep("B");
    auto* manager = AddManager({a, b});
    manager->StartOperations();
    a->Finish();
    b->Finish();
    // Dropping the first run's entries leaves only what the second start causes: the first step is
    // entered again, and the old last step gets no further exit.
    journal.clear();
    GameManager::OnStartGame.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"A enter"}));
    EXPECT_EQ(manager->CurrentOperation(), a);
}

TEST_F(OperationManagerTest, DisabledManagerNeitherStartsNorAdvances) {
    auto* a = AddStep("A");
    auto* b = AddStep("B");
    auto* manager = AddManager({a, b});
    manager->StartOperations();
    // Disabled once A is current, so both ways forward can be tried: a new start and a finished
    // step.
    manager->SetEnabled(false);
    GameManager::OnStartGame.Raise();
    // Not even "A exit" is written, since it is the manager that calls OnExit when a step reports
    // its end.
    a->Finish();
    EXPECT_EQ(journal, (std::vector<std::string>{"A enter"}));
    EXPECT_EQ(manager->CurrentOperation(), a);
}

TEST_F(OperationManagerTest, EmptyListIsALoggedErrorNotACrash) {
    auto* manager = AddManager({});
    GameManager::OnStartGame.Raise();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OperationManager has no first operation to start"));
    EXPECT_EQ(manager->CurrentOperation(), nullptr);
    // A stray finish with nothing running changes nothing either.
    AddStep("Stray")->Finish();
    EXPECT_TRUE(journal.empty());
}

}  // namespace
