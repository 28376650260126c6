/*
 * Checks that a script laid out in advance as a ScriptSchedule gives the same frames as
 * ScriptPlayer stepping through it live. One script goes both ways: PlayDirectly records what the
 * player's hooks receive, and the first test compares that with the schedule frame by frame,
 * events and shots alike. The other tests cover the frame limit, the frames that hold no step, and
 * the conversion of points to pixels at delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script_player.h"
#include "app/script_schedule.h"
#include "platform/render/screen.h"

namespace {

// A parse error is recorded as a non-fatal failure, so the empty optional still reaches the
// caller.
std::optional<InputScript> Parse(const std::string& text) {
    std::string error;
    auto script = InputScript::Parse(text, "t", error);
    EXPECT_TRUE(script) << error;
    return script;
}

// What the player hands each frame when it drives frames itself, in canvas units.
struct Played {
    std::vector<std::vector<InputEvent>> frames;
    std::vector<std::pair<size_t, std::string>> shots;  // (frames run before it, name)
};

Played PlayDirectly(const InputScript& script, int fps) {
    Played p;
    std::vector<InputEvent> pending;
    ScriptPlayer::Hooks hooks;
    // Events gather here until the next runFrame takes them, so each recorded frame holds what was
    // sent since the one before.
    hooks.send = [&](const InputEvent& e) { pending.push_back(e); };
    hooks.runFrame = [&] {
        p.frames.push_back(std::move(pending));
        // A moved-from vector has no guaranteed content; clearing it makes the next frame start
        // empty.
        pending.clear();
        return true;
    };
    hooks.shot = [&](const std::string& n) { p.shots.emplace_back(p.frames.size(), n); };
    // The identity keeps positions in canvas units, the form in which the schedule's events are
    // compared.
    hooks.toPixels = [](Vec2 c) { return c; };
    ScriptPlayer(hooks, fps).Play(script);
    return p;
}

bool SameEvent(const InputEvent& a, const InputEvent& b) {
    return a.type == b.type && a.key == b.key && a.hasPosition == b.hasPosition &&
           (!a.hasPosition || (a.position.x == b.position.x && a.position.y == b.position.y));
}

TEST(ScriptSchedule, LaysOutTheFramesThePlayerWouldRun) {
    const char* scripts[] = {
        "tap 100 200\nwait 0.1\ndown 540 960\nmove 600 900 0.25\nup\nkey W\nkey F\nframes 3\n",
        "shot first\ndown 10 10\nup\nshot second\nwait 0.05\nshot third\n",
        "key T\n",  // a trailing release still gets its frame
    };
    for (int fps : {30, 60, 240}) {
        for (const char* text : scripts) {
            SCOPED_TRACE(testing::Message() << fps << " fps: " << text);
            auto script = Parse(text);
            ASSERT_TRUE(script);
            const Played direct = PlayDirectly(*script, fps);
            const ScriptSchedule s = ScriptSchedule::From(*script, fps, 100000);
            ASSERT_EQ(s.frameCount(), direct.frames.size());
            EXPECT_FALSE(s.cut());
            std::vector<std::pair<size_t, std::string>> shots;
            for (const std::string& n : s.shotsBeforeStart()) shots.emplace_back(0, n);
            for (size_t f = 0; f < s.frameCount(); ++f) {
                const ScriptSchedule::Step* step = s.At(f);
                const std::vector<InputEvent> none;
                const std::vector<InputEvent>& events = step ? step->events : none;
                ASSERT_EQ(events.size(), direct.frames[f].size()) << "frame " << f;
                for (size_t i = 0; i < events.size(); ++i) EXPECT_TRUE(SameEvent(events[i], direct.frames[f][i]));
                // Shots of step f come after its frame has run, so f + 1 frames are done, the
                // count PlayDirectly reads from frames.size().
                if (step)
                    for (const std::string& n : step->shots) shots.emplace_back(f + 1, n);
            }
            EXPECT_EQ(shots, direct.shots);
        }
    }
}

TEST(ScriptSchedule, CutsALongScriptAtItsLimitAndKeepsOnlyBusyFrames) {
    auto script = Parse("wait 100000\ntap 1 1\n");
    ASSERT_TRUE(script);
    const ScriptSchedule s = ScriptSchedule::From(*script, 60, 600);
    EXPECT_TRUE(s.cut());
    EXPECT_EQ(s.frameCount(), 600u);
    EXPECT_EQ(s.At(599), nullptr);  // frames that only pass time hold nothing

    // Frames 0 to 4 only pass time, so the press lands on index 5, alone: the release comes in a
    // later frame.
    auto tap = Parse("frames 5\ntap 540 960\n");
    const ScriptSchedule t = ScriptSchedule::From(*tap, 60, 600);
    ASSERT_NE(t.At(5), nullptr);
    EXPECT_EQ(t.At(4), nullptr);
    ASSERT_EQ(t.At(5)->events.size(), 1u);
    EXPECT_EQ(t.At(5)->events[0].type, InputEvent::Type::PointerDown);
}

TEST(ScriptSchedule, PointsReachTheScreenForItsSizeWhenDelivered) {
    // 270 of 1080 is a quarter from the left; 480 of 1920 is a quarter from the top, so 0.75 from
    // the bottom. At 412 by 915 that gives 103 and 686.25.
    auto script = Parse("tap 270 480\n");
    const ScriptSchedule s = ScriptSchedule::From(*script, 60, 10);
    const InputEvent down = s.At(0)->events.at(0);
    // Laid out once, delivered on whatever screen the page has by then.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{412, 915}}) {
        Screen::SetSize(w, h);
        const InputEvent e = ScriptSchedule::ToPixels(down);
        EXPECT_FLOAT_EQ(e.position.x, 0.25f * w);
        EXPECT_FLOAT_EQ(e.position.y, 0.75f * h);  // y from the bottom
    }
    // The screen size is shared static state, so it is put back before other tests run.
    Screen::ResetSize();
    const InputEvent key = ScriptSchedule::ToPixels(InputEvent::KeyPress(Key::W));
    EXPECT_FALSE(key.hasPosition);
}

}  // namespace
