/*
 * Lays tape nodes that have read either a guide line's collider or a plain wall's, then checks
 * that TapeAccuracy gives the percentage of active nodes on a line. Each score comes from a fresh
 * TapeAccuracy, with Calculate run before the percentage is read, so it reflects the nodes as they
 * stand at that moment.
 */
#include "game/accuracy/tape_accuracy.h"

#include <gtest/gtest.h>

#include "game/taping/tape_node_reader.h"
#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"

namespace {

class TapeAccuracyTest : public testing::Test {
protected:
    void SetUp() override {
        // The tag is set on the guide line alone; the wall has the same kind of collider without
        // it, so a node that reads the wall counts as off the line.
        auto* line = SceneObject::Create("GuideLine");
        line->SetTag("Line");
        lineCollider = line->AddComponent<BoxCollider>();
        auto* wall = SceneObject::Create("Wall");
        wallCollider = wall->AddComponent<BoxCollider>();
    }
    TapeNodeReader* MakeNode(bool onLine) {
        auto* reader = SceneObject::Create("TapeNode")->AddComponent<TapeNodeReader>();
        reader->Read(onLine ? lineCollider : wallCollider);
        return reader;
    }
    static float Score() {
        TapeAccuracy accuracy;
        accuracy.Calculate();
        return accuracy.AccuracyPercentage();
    }

    Engine engine;
    BoxCollider* lineCollider = nullptr;
    BoxCollider* wallCollider = nullptr;
};

// With no nodes there is no share to take, and the score is 100 rather than 0.
TEST_F(TapeAccuracyTest, NoNodesIsPerfect) { EXPECT_EQ(Score(), 100.f); }

TEST_F(TapeAccuracyTest, ShareOfActiveNodesOnTheLines) {
    MakeNode(true);
    MakeNode(true);
    MakeNode(false);
    TapeNodeReader* wrong = MakeNode(false);
    EXPECT_FLOAT_EQ(Score(), 50.f);

    // A node whose object is hidden is not counted.
    wrong->sceneObject()->SetActive(false);
    // Hiding one of the two wrong nodes leaves two right out of three.
    EXPECT_NEAR(Score(), 200.f / 3.f, 1e-4f);
}

// Nodes come and go as strips are laid, switched off, shown again and
// ripped: the score counts exactly those a search of the scene would find.
TEST_F(TapeAccuracyTest, CountsTheNodesActiveNowThroughEveryChange) {
    TapeNodeReader* right = MakeNode(true);
    TapeNodeReader* off = MakeNode(false);
    TapeNodeReader* ripped = MakeNode(false);
    TapeNodeReader* hidden = MakeNode(true);
    EXPECT_FLOAT_EQ(Score(), 50.f);
    off->SetEnabled(false);
    EXPECT_NEAR(Score(), 200.f / 3.f, 1e-4f) << "a switched-off reader is not counted";
    Destroy(ripped->sceneObject());
    // Checked before a frame runs as well as after: the node must leave the count at the Destroy
    // call, not at the end of the frame.
    EXPECT_FLOAT_EQ(Score(), 100.f) << "a strip ripped this frame no longer counts";
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(Score(), 100.f);
    hidden->sceneObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Score(), 100.f);
    hidden->sceneObject()->SetActive(true);
    off->SetEnabled(true);
    EXPECT_NEAR(Score(), 200.f / 3.f, 1e-4f) << "shown again, counted again";
    Destroy(right->sceneObject());
    Destroy(hidden->sceneObject());
    engine.RunFrames(1);
    // The one node left is off the line, so this is 0 of 1, unlike the 100 that an empty scene
    // gives.
    EXPECT_FLOAT_EQ(Score(), 0.f);
}

}  // namespace
