/*
 * Feeds script text to InputScript::Parse and checks the commands it yields or the message it
 * leaves. A failed parse gives a result that tests false and fills the caller's error string, so
 * the tests look at the result before they read commands(). The larger tests walk tables in which
 * a row pairs one spelling or one mistake with its outcome, and SCOPED_TRACE names the row in a
 * failure. Load is tried with a path that is expected not to exist.
 */
#include <gtest/gtest.h>

#include "app/input_script.h"

namespace {

using Kind = ScriptCommand::Kind;

// All fields are compared for every row, so a command must also leave the fields it does not use
// at zero, Key::None or an empty name.
TEST(InputScript, ParsesEveryCommand) {
    struct Case {
        const char* line;
        Kind kind;
        Vec2 point;
        float seconds;
        int frames;
        Key key;
        const char* name;
    };
    const Case cases[] = {
        {"wait 1.5", Kind::Wait, {0, 0}, 1.5f, 0, Key::None, ""},
        {"wait 0", Kind::Wait, {0, 0}, 0.f, 0, Key::None, ""},
        {"frames 10", Kind::Frames, {0, 0}, 0.f, 10, Key::None, ""},
        {"down 540 960", Kind::Down, {540, 960}, 0.f, 0, Key::None, ""},
        {"  move 600.5 -20 0.4   # drag", Kind::Move, {600.5f, -20}, 0.4f, 0, Key::None, ""},
        {"up", Kind::Up, {0, 0}, 0.f, 0, Key::None, ""},
        {"tap 1 2", Kind::Tap, {1, 2}, 0.f, 0, Key::None, ""},
        {"key W", Kind::Key, {0, 0}, 0.f, 0, Key::W, ""},
        {"key\tSpace", Kind::Key, {0, 0}, 0.f, 0, Key::Space, ""},
        {"shot start-screen_1", Kind::Shot, {0, 0}, 0.f, 0, Key::None, "start-screen_1"},
        {"quit", Kind::Quit, {0, 0}, 0.f, 0, Key::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto script = InputScript::Parse(std::string("# header\n\n") + c.line + "\r\n", "s.txt", error);
        // Fatal, because the lines below read commands()[0], which needs a parsed script with one
        // command.
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->commands().size(), 1u);
        const ScriptCommand& cmd = script->commands()[0];
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_EQ(cmd.line, 3);
        EXPECT_FLOAT_EQ(cmd.point.x, c.point.x);
        EXPECT_FLOAT_EQ(cmd.point.y, c.point.y);
        EXPECT_FLOAT_EQ(cmd.seconds, c.seconds);
        EXPECT_EQ(cmd.frames, c.frames);
        EXPECT_EQ(cmd.key, c.key);
        EXPECT_EQ(cmd.name, c.name);
    }
}

TEST(InputScript, BadLineNamesFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "script.txt:2: unknown command 'jump'"},
        {"frames 2\n\n# fine\nwait abc", "script.txt:4: 'abc' is not a number"},
        {"wait -1", "script.txt:1: '-1' must not be negative"},
        {"wait 1e999", "script.txt:1: '1e999' is not a number"},
        {"wait nan", "script.txt:1: 'nan' is not a number"},
        {"frames 1.5", "script.txt:1: '1.5' is not a whole number of frames"},
        {"frames -3", "script.txt:1: '-3' is not a whole number of frames"},
        {"down 540", "script.txt:1: missing values (usage: down X Y)"},
        {"down 1 2 3", "script.txt:1: too many values (usage: down X Y)"},
        {"move 1 2", "script.txt:1: missing values (usage: move X Y SECONDS)"},
        {"tap 5x 2", "script.txt:1: '5x' is not a number"},
        {"up now", "script.txt:1: too many values (usage: up)"},
        {"key", "script.txt:1: missing values (usage: key K)"},
        {"key Banana", "script.txt:1: unknown key 'Banana'"},
        {"shot ../../etc/x", "script.txt:1: shot name '../../etc/x' must be"},
        {"shot .hidden", "script.txt:1: shot name '.hidden' must be"},
        {"Wait 1", "script.txt:1: unknown command 'Wait'"},
        // Spans the frame counter cannot hold at the highest frame rate.
        {"wait 1e9", "script.txt:1: '1e9' seconds is longer than a run can count frames"},
        {"wait 35791394", "script.txt:1: '35791394' seconds is longer than a run can count frames"},
        {"move 1 2 3e6", "script.txt:1: '3e6' seconds is longer than a run can count frames"},
        {"frames 2147483647\nwait 1", "script.txt:2: the script runs longer than a run can count frames"},
        // Bytes a terminal would act on are shown escaped.
        {"\x1b[2Jjump", "script.txt:1: unknown command '\\x1b[2Jjump'"},
        {"key \x07\xff", "script.txt:1: unknown key '\\x07\\xff'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto script = InputScript::Parse(c.text, "script.txt", error);
        EXPECT_FALSE(script);
        // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
        // test. It lets the shot rows stop at "must be" without spelling out the rest of the
        // message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(InputScript, CommentsAndBlankLinesKeepLineNumbers) {
    std::string error;
    auto script = InputScript::Parse("# only a comment\n\n   \nwait 1 # one second\n#up\nquit", "s", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands().size(), 2u);
    EXPECT_EQ(script->commands()[0].line, 4);
    EXPECT_EQ(script->commands()[1].kind, Kind::Quit);
    EXPECT_EQ(script->commands()[1].line, 6);

    // Empty text is a valid script with no commands, not an error.
    auto empty = InputScript::Parse("", "s", error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->commands().empty());
}

TEST(InputScript, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/folder/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/folder/script.txt: cannot be read"), std::string::npos) << error;
}

TEST(InputScript, AHugeBadWordIsCutInTheMessage) {
    std::string error;
    // 1 << 20 is 1048576 sevens, and the "x" makes 1048577 bytes. The message must give that full
    // size while it stays under 200 bytes itself.
    EXPECT_FALSE(InputScript::Parse("wait " + std::string(1 << 20, '7') + "x", "script.txt", error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find("... (1048577 bytes)"), std::string::npos) << error;
}

TEST(InputScript, AWaitOfADayStillParses) {
    std::string error;
    // The accepted side of the length limit: a day is 5184000 frames at 60 per second. A float
    // holds 86400 exactly, so the test can compare with EXPECT_EQ.
    auto script = InputScript::Parse("wait 86400\nframes 1000", "script.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->commands()[0].seconds, 86400.f);
}

}  // namespace
