/*
 * Plays parsed scripts through ScriptPlayer and checks which frame receives which event. The
 * player works through hooks that send an event, run a frame, take a shot and convert a canvas
 * point. Recorded supplies fake hooks that group the events by the frame they precede, and most
 * tests read its lists after the run. One test connects the hooks to a real Engine and reads the
 * result back through Input, as a component would, and the last one passes points through
 * unconverted to see where they are clamped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/script_player.h"

namespace {

// Runs a script against a fake engine that records each frame's events.
struct Recorded {
    std::vector<std::vector<InputEvent>> frames;  // events delivered before each frame
    std::vector<std::string> shots;
    // Events sent since the last frame ran. Those still here when the script ends were never
    // delivered and do not show in frames.
    std::vector<InputEvent> pending;
    // Negative means no limit. Otherwise runFrame refuses once this many frames have been
    // recorded.
    int limit = -1;
    bool finished = false;

    // The whole script plays inside the constructor, so a test finds the results ready. Text that
    // does not parse is a test failure and leaves finished false with nothing recorded.
    explicit Recorded(const std::string& text, int fps = 60, int frameLimit = -1) : limit(frameLimit) {
        std::string error;
        auto script = InputScript::Parse(text, "t", error);
        EXPECT_TRUE(script) << error;
        ScriptPlayer::Hooks hooks;
        hooks.send = [this](const InputEvent& e) { pending.push_back(e); };
        hooks.runFrame = [this] {
            if (limit >= 0 && static_cast<int>(frames.size()) >= limit) return false;
            frames.push_back(std::move(pending));
            // A moved-from vector is valid but its content is unspecified, so it is emptied before
            // the next frame's events go in.
            pending.clear();
            return true;
        };
        // The name is tagged with the number of frames run so far: "one@2" was taken after two
        // frames.
        hooks.shot = [this](const std::string& n) { shots.push_back(n + "@" + std::to_string(frames.size())); };
        // Canvas (top-left origin) to a 540 x 960 screen with y from the bottom.
        hooks.toPixels = [](Vec2 c) { return Vec2(c.x * 0.5f, 960.f - c.y * 0.5f); };
        if (script) finished = ScriptPlayer(hooks, fps).Play(*script);
    }

    // Each word ends with a space, which the expected strings must include. A frame that never ran
    // makes at() throw instead of reading past the end.
    std::string Describe(size_t frame) const {
        std::string out;
        for (const InputEvent& e : frames.at(frame)) {
            switch (e.type) {
                case InputEvent::Type::PointerDown: out += "down "; break;
                case InputEvent::Type::PointerMove: out += "move "; break;
                case InputEvent::Type::PointerUp: out += "up "; break;
                case InputEvent::Type::KeyDown: out += "+" + KeyName(e.key) + " "; break;
                case InputEvent::Type::KeyUp: out += "-" + KeyName(e.key) + " "; break;
            }
        }
        return out;
    }
};

TEST(ScriptPlayer, OnlyWaitFramesMoveAndTapAdvanceTime) {
    struct Case {
        const char* script;
        int fps;
        size_t frames;
    };
    // Waits turn into seconds times fps, so 1.5 at 60 gives 90. A wait of 0 costs nothing, but a
    // move of 0 seconds still takes one frame to deliver its step. After quit nothing more runs,
    // neither the later "frames 5" nor a frame for the events already sent.
    const Case cases[] = {
        {"wait 1.5", 60, 90},   {"wait 0.5", 30, 15}, {"wait 0", 60, 0},       {"frames 7", 60, 7},
        {"move 10 10 0.25", 60, 15}, {"move 10 10 0", 60, 1}, {"tap 1 1", 60, 2},  // the tap's up needs a frame
        {"key W\nshot a\nquit", 60, 0},   {"down 1 1\nquit\nframes 5", 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Recorded r(c.script, c.fps);
        EXPECT_EQ(r.frames.size(), c.frames);
    }
}

TEST(ScriptPlayer, KeysInARowPressInTheSameFrameAndReleaseInTheNext) {
    Recorded r("key W\nkey F\nframes 3");
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.Describe(0), "+W +F ");
    EXPECT_EQ(r.Describe(1), "-W -F ");
    EXPECT_EQ(r.Describe(2), "");
}

TEST(ScriptPlayer, PointerDownAndUpNeverShareAFrame) {
    // The release is held back to the next frame without adding one: "frames 3" still makes three
    // frames in all, which show the down, the up and nothing.
    Recorded r("down 100 200\nup\nframes 3");
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.Describe(0), "down ");
    EXPECT_EQ(r.Describe(1), "up ");
    EXPECT_EQ(r.Describe(2), "");
    // Positions arrive in screen pixels, y from the bottom.
    EXPECT_FLOAT_EQ(r.frames[0][0].position.x, 50.f);
    // Canvas (100, 200) goes through the fake conversion as 100 * 0.5 = 50 and 960 - 200 * 0.5 =
    // 860.
    EXPECT_FLOAT_EQ(r.frames[0][0].position.y, 860.f);

    // The second tap presses in the frame that carries the first one's release, so two taps take
    // three frames, not four. The up must come before the down within that frame.
    Recorded tap("tap 540 960\ntap 0 0");
    ASSERT_EQ(tap.frames.size(), 3u);
    EXPECT_EQ(tap.Describe(0), "down ");
    EXPECT_EQ(tap.Describe(1), "up down ");
    EXPECT_EQ(tap.Describe(2), "up ");
}

TEST(ScriptPlayer, MoveStepsOncePerFrameAndLandsOnTheTarget) {
    Recorded r("down 0 0\nmove 100 40 0.05\nup");  // 3 frames at 60 fps
    ASSERT_EQ(r.frames.size(), 4u);
    EXPECT_EQ(r.Describe(0), "down move ");
    EXPECT_EQ(r.Describe(1), "move ");
    EXPECT_EQ(r.Describe(2), "move ");
    EXPECT_EQ(r.Describe(3), "up ");
    // A third of the way per frame: canvas x is 33.3, 66.7 and 100, halved by the conversion.
    // back() picks the last event of a frame, which skips the down that shares frame 0 with the
    // first step.
    const float xs[] = {100.f / 3 * 0.5f, 200.f / 3 * 0.5f, 50.f};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.frames[i].back().position.x, xs[i], 1e-4f) << i;
    EXPECT_FLOAT_EQ(r.frames[2].back().position.y, 960.f - 20.f);
    // The release happens where the pointer is.
    EXPECT_FLOAT_EQ(r.frames[3][0].position.x, 50.f);
}

TEST(ScriptPlayer, FrameLimitEndsTheRun) {
    // The fifth request for a frame is refused. Play then returns false and the shot after the
    // wait is not taken.
    Recorded r("frames 10\nshot late", 60, 4);
    EXPECT_EQ(r.frames.size(), 4u);
    EXPECT_FALSE(r.finished);
    EXPECT_TRUE(r.shots.empty());

    // The second shot comes after 2 + 0.05 * 60 = 5 frames.
    Recorded shots("frames 2\nshot one\nwait 0.05\nshot two");
    EXPECT_TRUE(shots.finished);
    EXPECT_EQ(shots.shots, (std::vector<std::string>{"one@2", "two@5"}));
}

}  // namespace

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"

namespace {

// Reads the engine's input each frame, as game code does.
class InputProbe : public Component {
public:
    std::vector<std::string> frames;
    // Adds one entry to frames and one to positions per update, so the same index in both lists
    // means the same frame. The pressing frame reads as "down held " and the releasing one as "up
    // " alone.
    void Update() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "down ";
        if (Input::GetMouseButton(0)) s += "held ";
        if (Input::GetMouseButtonUp(0)) s += "up ";
        if (Input::GetKeyDown(Key::W)) s += "W ";
        if (Input::GetKeyDown(Key::F)) s += "F ";
        frames.push_back(s);
        positions.push_back(Input::mousePosition());
    }
    std::vector<Vec3> positions;
};

TEST(ScriptPlayer, DrivesTheEngineInputInScreenPixelsFromTheBottom) {
    // The screen size is shared by the whole process, and the conversion below takes no size of
    // its own. It is reset after the run so that other tests do not inherit it.
    Screen::SetSize(540, 960);
    Engine engine;
    ScriptedInputSource& source = engine.Module<InputSystem>().Scripted();
    auto* probe = SceneObject::Create("probe")->AddComponent<InputProbe>();

    std::string error;
    // The tap's down runs with both keys in frame 0, "frames 1" delivers its up in frame 1, and
    // "frames 2" carries the second down and its up in frames 2 and 3.
    auto script = InputScript::Parse("key W\nkey F\ntap 108 192\nframes 1\ndown 1080 1920\nup\nframes 2", "t", error);
    ASSERT_TRUE(script) << error;
    ScriptPlayer::Hooks hooks;
    hooks.send = [&](const InputEvent& e) { source.Queue(e); };
    hooks.runFrame = [&] {
        // The step has to match the 60 fps given to the player, which counts frames and not time.
        engine.Step(1.f / 60.f);
        return true;
    };
    hooks.toPixels = [](Vec2 c) { return ScriptedInputSource::ReferenceToPixels(c); };
    EXPECT_TRUE(ScriptPlayer(hooks, 60).Play(*script));
    Screen::ResetSize();

    ASSERT_EQ(probe->frames.size(), 4u);
    EXPECT_EQ(probe->frames[0], "down held W F ");  // keys and the tap's down share the first frame
    EXPECT_EQ(probe->frames[1], "up ");
    EXPECT_EQ(probe->frames[2], "down held ");
    EXPECT_EQ(probe->frames[3], "up ");
    // Canvas (108, 192) from the top-left is a tenth of the way in: (54, 864) on a 540 x 960 screen.
    EXPECT_NEAR(probe->positions[0].x, 54.f, 1e-3f);
    EXPECT_NEAR(probe->positions[0].y, 864.f, 1e-3f);
    // Canvas (1080, 1920) is the bottom right corner, which is (540, 0) when y runs from the
    // bottom.
    EXPECT_NEAR(probe->positions[2].x, 540.f, 1e-3f);
    EXPECT_NEAR(probe->positions[2].y, 0.f, 1e-3f);
}

// A point far off the screen is where the finger leaves it: the edge.
TEST(ScriptPlayer, PointsOffTheScreenStopAtItsEdge) {
    std::vector<Vec2> seen;
    std::string error;
    // The two x values are about 6.8e38 apart, more than a float can hold, so interpolating
    // between the raw points would give infinity. Hence the isfinite check on each step as well as
    // the range check.
    auto script = InputScript::Parse("down -3.4e38 5000\nmove 3.4e38 -1e30 0.05\nup", "t", error);
    ASSERT_TRUE(script) << error;
    ScriptPlayer::Hooks hooks;
    hooks.send = [&](const InputEvent& e) { seen.push_back(e.position); };
    hooks.runFrame = [] { return true; };
    hooks.toPixels = [](Vec2 c) { return c; };
    ASSERT_TRUE(ScriptPlayer(hooks, 60).Play(*script));
    ASSERT_EQ(seen.size(), 5u);  // down, three moves, up
    EXPECT_EQ(seen.front(), Vec2(0.f, 1920.f));
    EXPECT_EQ(seen.back(), Vec2(1080.f, 0.f));
    for (Vec2 p : seen) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_TRUE(p.x >= 0.f && p.x <= 1080.f && p.y >= 0.f && p.y <= 1920.f) << p.x << " " << p.y;
    }
}

}  // namespace
