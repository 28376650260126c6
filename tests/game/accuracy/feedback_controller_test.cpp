/*
 * Checks how FeedbackController judges a pasted strip and shows the verdict. A strip is correct
 * when enough of its nodes lie on a line, the number needed being the tolerance times the node
 * count, rounded. The controller then raises OnPastedCorrect or OnPastedWrong and puts a coloured
 * message in the label, which floats up and fades. Strip builds the records, tests feed them in
 * through CalculateAccuracy or Tape::OnPasted, and the handlers added in SetUp count the verdicts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/accuracy/feedback_controller.h"
#include "game/taping/tape.h"
#include "game/taping/tape_node.h"
#include "game/taping/tape_node_reader.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/util/random.h"

namespace {

class Feedback : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        SettingsStore::Instance().DeleteAll();
        Random::Seed(7);
        auto* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0.f, 0.f, -10.f});
        camera = cameraObject->AddComponent<Camera>();

        canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        label = SceneObject::Create("Feedback", &canvas->transform())->AddComponent<Text>();

        machine = SceneObject::Create("TapeMachine");
        machine->transform().SetPosition({1.f, 2.f, 0.f});

        line = SceneObject::Create("Line");
        line->SetTag("Line");
        lineCollider = line->AddComponent<BoxCollider>();

        auto* o = SceneObject::Create("FeedbackController");
        // Kept inactive until its fields are set, so that whatever the controller does on becoming
        // active finds them filled.
        o->SetActive(false);
        feedback = o->AddComponent<FeedbackController>();
        feedback->_tolerance = 0.5f;
        feedback->_feedbackText.Reset(label);
        feedback->_goodFeedback = {"Great!", "Nice!"};
        feedback->_badFeedback = {"Oops!"};
        feedback->_tapeMachine.Reset(&machine->transform());
        o->SetActive(true);

        FeedbackController::OnPastedCorrect.Add([this] { ++correct; });
        FeedbackController::OnPastedWrong.Add([this] { ++wrong; });
    }
    void TearDown() override { Screen::ResetSize(); }

    // A strip's record with `count` nodes, the first `right` of them on a line.
    Tape::DTO Strip(int count, int right) {
        auto nodes = std::make_shared<Tape::NodeList>();
        for (int i = 0; i < count; ++i) {
            auto* o = SceneObject::Create("Node");
            auto* reader = o->AddComponent<TapeNodeReader>();
            auto* node = o->AddComponent<TapeNode>();
            // Read is called directly with the tagged line's collider, so no physics step has to
            // run; the remaining nodes have read nothing. Strip(5, 2) gives five nodes with the
            // first two on the line.
            if (i < right) reader->Read(lineCollider);
            nodes->emplace_back(node);
        }
        return Tape::DTO{nodes};
    }

    Engine engine;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    Text* label = nullptr;
    SceneObject* machine = nullptr;
    SceneObject* line = nullptr;
    BoxCollider* lineCollider = nullptr;
    FeedbackController* feedback = nullptr;
    int correct = 0, wrong = 0;
};

TEST_F(Feedback, RequiredNodesRoundHalfToEven) {
    struct Case { float tolerance; int nodes, right; bool correct; };
    // The 2.5 case tells this rule from rounding half up, which would ask for 3. The 3.5 case
    // depends on a float product: 0.7f * 5 is exactly 3.5 in float, while in double it stays just
    // below and would round to 3, letting three nodes pass.
    const Case cases[] = {
        {0.5f, 0, 0, true},   // no nodes: nothing required
        {0.5f, 5, 2, true},   // 2.5 rounds to 2
        {0.5f, 3, 1, false},  // 1.5 rounds to 2
        {0.7f, 5, 3, false},  // 3.5 rounds to 4
        {0.7f, 5, 4, true},
        {1.f, 4, 4, true},    // every node on a line
        {1.f, 4, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tolerance << " " << c.nodes << " " << c.right);
        feedback->_tolerance = c.tolerance;
        // The handlers only add, so the counts start over for each case; exactly one of the two
        // events may fire per strip.
        correct = wrong = 0;
        feedback->CalculateAccuracy(Strip(c.nodes, c.right));
        EXPECT_EQ(correct, c.correct ? 1 : 0);
        EXPECT_EQ(wrong, c.correct ? 0 : 1);
    }
}

// The message shows in its band (where the layout puts the label), never
// at the machine, so it cannot land on the top bar or run off the screen.
TEST_F(Feedback, MessageShowsInItsBandInGreenOrRedFloatsUpAndFades) {
    EXPECT_FALSE(label->sceneObject()->activeSelf());
    // Moved after the controller became active, so a message has to start from where the label
    // stands when it is shown. The second round must start at 700 again although the first floated
    // up by kFloat.
    label->transform().SetLocalPosition({0.f, 700.f, 0.f});
    const Vec3 band = label->transform().localPosition();
    struct Case { int right; Color color; std::vector<std::string> texts; };
    // At tolerance 0.5 a strip of two needs one node on a line: two right give green, none gives
    // red.
    for (const Case& c : {Case{2, Color::Green(), {"Great!", "Nice!"}}, Case{0, Color::Red(), {"Oops!"}}}) {
        SCOPED_TRACE(c.right);
        label->SetAlpha(0.f);  // what the last fade left
        Tape::OnPasted.Raise(Strip(2, c.right));
        EXPECT_TRUE(label->sceneObject()->activeSelf());
        EXPECT_EQ(label->color(), c.color);
        EXPECT_NE(std::find(c.texts.begin(), c.texts.end(), label->text()), c.texts.end()) << label->text();
        EXPECT_NEAR(label->transform().localPosition().x, band.x, 1e-3f);
        EXPECT_NEAR(label->transform().localPosition().y, band.y, 1e-3f) << "each message starts in the band";
        // At 1.05 s the rise is complete but the label is still fading; at 1.65 s, after the
        // second run, it is transparent and inactive.
        engine.RunSeconds(1.05f, kDt);
        EXPECT_NEAR(label->transform().localPosition().y, band.y + FeedbackController::kFloat, 1e-3f);
        EXPECT_TRUE(label->sceneObject()->activeSelf());
        EXPECT_LT(label->alpha(), 1.f);
        engine.RunSeconds(0.6f, kDt);
        EXPECT_FALSE(label->sceneObject()->activeSelf());
        EXPECT_FLOAT_EQ(label->alpha(), 0.f);
    }
}

TEST_F(Feedback, ListensToPastesOnlyWhileEnabled) {
    feedback->SetEnabled(false);
    Tape::OnPasted.Raise(Strip(1, 1));
    EXPECT_EQ(correct + wrong, 0);
    feedback->SetEnabled(true);
    // A count of exactly 1 shows that enabling the controller again did not subscribe it twice.
    Tape::OnPasted.Raise(Strip(1, 1));
    EXPECT_EQ(correct, 1);
}

TEST_F(Feedback, EmptyMessageListIsReportedAndTheJudgementStillCounts) {
    LogCapture log;
    feedback->_badFeedback.clear();
    feedback->WriteFeedback(false);
    EXPECT_EQ(wrong, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "empty message list"));
    EXPECT_EQ(label->text(), "");
}

TEST_F(Feedback, RandomMessageComesFromTheWholeList) {
    const std::vector<std::string> list = {"a", "b", "c"};
    std::vector<int> seen(3, 0);
    // Each message is one letter, so its distance from 'a' is its slot in `seen`. With 200 even
    // draws from three messages, missing one by chance is practically impossible.
    for (int i = 0; i < 200; ++i) ++seen[feedback->GetRandomFeedback(list)[0] - 'a'];
    for (int n : seen) EXPECT_GT(n, 0);
}

}  // namespace
