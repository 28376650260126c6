/*
 * Tests the fill ring through a small panel whose guard, action and early exit the test controls.
 * Enter starts a fill, Leave stops it, and the action counts itself. The tests step time with Run
 * and then read the arc, the panel's scale and the count.
 */
#include "game/shared/zone_fill_ring.h"

#include <gtest/gtest.h>

#include "map_test_scene.h"
#include "platform/haptics/haptics.h"

namespace {

// A third kind of panel, as the shop's will be: its own guard, and an
// action that closes the ring again as soon as it has run.
class GuardedPanel : public ZoneFillRing {
public:
    bool open = true;
    int actions = 0;
    bool CanFill() const override { return open; }
    void Enter() {
        // The action calls StopFill from within the run that invoked it, so the ring must cope
        // with being closed at that point.
        RunFill([this] {
            ++actions;
            StopFill();
        });
    }
    void Leave() { StopFill(); }
};

class ZoneFillRingTest : public MapTestScene {
protected:
    // A resting scale other than 1 tells relative growth from absolute: a tenth more is 2.2, not
    // 2.1.
    GuardedPanel* MakePanel(Vec3 scale = Vec3(2.f)) {
        auto* o = SceneObject::Create("Panel");
        o->SetActive(false);
        o->transform().SetLocalScale(scale);
        auto* panel = o->AddComponent<GuardedPanel>();
        panel->_fill.Reset(MakeRing(&o->transform()));
        o->SetActive(true);
        return panel;
    }
};

TEST_F(ZoneFillRingTest, AFullRunPlaysTheHapticThenTheActionAndTheActionMayCloseTheRing) {
    GuardedPanel* panel = MakePanel();
    Haptics::ClearPlayed();
    panel->Enter();
    EXPECT_FLOAT_EQ(Arc(panel), 360.f);
    Run(0.35f);
    EXPECT_NEAR(panel->transform().localScale().x, 2.2f, 1e-5f) << "grown by a tenth in 0.3 s";
    Run(0.6f);
    // By now 0.35 + 0.6 = 0.95 s of the 1.3 s have passed, which leaves about 97 degrees. The
    // tolerance is one and a half frames of emptying, about 7 degrees.
    EXPECT_NEAR(Arc(panel), 360.f * (1.f - 0.95f / 1.3f), 360.f * kDt / 1.3f * 1.5f) << "the ring empties linearly";
    EXPECT_EQ(panel->actions, 0);
    Run(0.4f);
    EXPECT_EQ(panel->actions, 1);
    EXPECT_EQ(Haptics::PlayedNames(), (std::vector<std::string>{"MediumImpact"}));
    EXPECT_FLOAT_EQ(Arc(panel), 360.f) << "closed by its action";
    Run(0.35f);
    EXPECT_NEAR(panel->transform().localScale().x, 2.f, 1e-5f);
}

TEST_F(ZoneFillRingTest, TheGuardKeepsTheRingStill) {
    GuardedPanel* panel = MakePanel();
    panel->open = false;
    panel->Enter();
    Run(2.f);
    EXPECT_EQ(panel->actions, 0);
    EXPECT_FALSE(panel->IsFilling());
    EXPECT_EQ(panel->transform().localScale(), Vec3(2.f));
}

TEST_F(ZoneFillRingTest, ReEnteringWhileShrinkingBackStartsAfreshFromTheRestingScale) {
    GuardedPanel* panel = MakePanel();
    panel->Enter();
    Run(0.5f);
    panel->Leave();
    // Stops part way through the shrink, when the scale is still between 2 and 2.2. Taking that as
    // the resting scale would make the next growth end above 2.2.
    Run(0.1f);
    panel->Enter();
    EXPECT_EQ(panel->RestingScale(), Vec3(2.f));
    Run(0.5f);
    EXPECT_NEAR(panel->transform().localScale().x, 2.2f, 1e-5f);
    // The second stay has now lasted 1.5 s. Had Leave not ended the first run, that one would have
    // finished too and the count would be 2.
    Run(1.f);
    EXPECT_EQ(panel->actions, 1) << "the second stay ran its full 1.3 s";
}

}  // namespace
