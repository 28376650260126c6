/*
 * Has the autoplay bot play a level, and turns each play into a script of pointer events, a
 * picture of the scored part of the wall and a success rate. Bake drives the work in a fixed
 * order: it records a careful and a careless play, writes the careful picture, plays both again
 * for their scores, and only then writes the scripts. Each play builds its own engine after
 * resetting the settings, screen size and random seed that plays share. The first level also gets
 * a script played by the tutorial hand.
 */
#include "game/level_builder/level_baker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/accuracy/paint_accuracy.h"
#include "game/level/level_settings.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_builder.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/render/texture_io.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/find.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/util/random.h"

namespace LevelBaker {

namespace {

// RecordPlay writes this prefix and StartSceneOf looks for it, so both must use the same text. The
// leading # lets it stand among the script's comment lines.
constexpr const char* kSceneHeader = "# scene: ";

std::string Number(float v) {
    // Nine significant digits give back the very float when read.
    char text[32];
    // The longest finite result, such as -1.17549435e-38, has 15 characters, so the buffer has
    // room to spare.
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// Turns the bot's pointer events into script lines: the host sends a
// down or up with the next frame it runs, and a one-frame move in its frame.
class ScriptWriter {
public:
    explicit ScriptWriter(std::string header) : _text(std::move(header)) {}

    // Fills the gap since the last event before writing this one. From the start, a Down at frame
    // 10 gives "frames 10" and "down x y"; a Move at 10 then takes the count to 11, so an Up at 12
    // is preceded by "frames 1".
    void Pointer(AutoplayBot::Pointer kind, Vec2 at, int frame) {
        RunTo(frame);
        const std::string point = Number(at.x) + " " + Number(at.y);
        switch (kind) {
            case AutoplayBot::Pointer::Down: _text += "down " + point + "\n"; break;
            case AutoplayBot::Pointer::Up: _text += "up\n"; break;
            case AutoplayBot::Pointer::Move:
                _text += "move " + point + " 0.0167\n";
                // The move line itself uses up a frame when replayed; without this step the next
                // gap would be one frame too long.
                ++_frame;
                break;
        }
    }
    // The frames after the last event, and two seconds more for the end
    // screen's panel, which comes a second after the level's end.
    std::string Finish(int frames) {
        RunTo(frames);
        return _text + "wait 2\n";
    }

private:
    void RunTo(int frame) {
        // An event at or before the frame already reached writes no wait, so "frames 0" never
        // appears, and the count below never goes back.
        if (frame > _frame) _text += "frames " + std::to_string(frame - _frame) + "\n";
        _frame = std::max(_frame, frame);
    }
    std::string _text;
    // The frame that the text written so far has reached.
    int _frame = 0;
};

// The scored block of the level's wall, rows from the bottom as scoring reads them.
std::unique_ptr<Texture> ScoredBlock() {
    auto* settings = FindObjectOfType<LevelSettings>();
    auto* wall = settings ? settings->sceneObject()->GetComponentInChildren<PaintableTexture>() : nullptr;
    // A null result, here or below, makes RecordPlay report the play as failed.
    if (!wall || !wall->texture()) return nullptr;
    const Texture& painted = *wall->texture();
    const int n = PaintAccuracy::kCropSize;
    // The whole crop must lie inside the texture; a width of exactly kCropX + n still fits, as the
    // last column read is kCropX + n - 1.
    if (painted.width() < PaintAccuracy::kCropX + n || painted.height() < PaintAccuracy::kCropY + n) return nullptr;
    auto block = std::make_unique<Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            block->SetPixel(x, y, painted.GetPixel(PaintAccuracy::kCropX + x, PaintAccuracy::kCropY + y));
    return block;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    // A file that cannot be opened yields an empty string, not an error.
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the whole file. Binary mode keeps the bytes as given, which Bake needs when it puts an
// old picture back.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// Looks only through the opening comment and blank lines, and stops at the first command. An empty
// result means no scene is named, as in scripts that begin at the first level.
std::string StartSceneOf(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind(kSceneHeader, 0) == 0) return line.substr(std::string(kSceneHeader).size());
        if (!line.empty() && line[0] != '#') break;
    }
    return {};
}

namespace {

enum class Play { Careful, Careless, ByTheHand };

Recording RecordPlay(const LevelFile::Level& level, Play play) {
    // True for the tutorial play as well; it only picks the wording of the error for an unfinished
    // play.
    const bool careful = play != Play::Careless;
    const char* kind = play == Play::Careful ? "careful" : play == Play::Careless ? "careless" : "tutorial";
    Recording out;
    const std::filesystem::path file = LevelFileOf(level.name);
    // A level without a file is played from the scene that bears its own name.
    const std::string scene = file.empty() ? level.name : LevelSceneName(file);
    // The game's loop starts at the first level; any other level is played
    // from its own scene until the map loads it.
    const bool fromFirstScene = scene == kLevel1SceneName;

    // These resets come before the engine is made, so that a play does not depend on the one
    // before it; Bake runs up to five in a row.
    SettingsStore::Instance().DeleteAll();
    Screen::ResetSize();
    Random::Seed(0);  // as the host seeds by default
    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    AutoplayBot bot(engine, input, kFrameTime);
    std::string header = "# " + level.name + ", " + kind +
                         " play, recorded from the autoplay bot (tapepaint --bake " + level.name + " rewrites it).\n" +
                         "# Points in canvas units of 1080 x 1920; one frame is 1/60 s.\n";
    if (!fromFirstScene) header += kSceneHeader + scene + "\n";
    ScriptWriter writer(header);
    // Must be set before the bot's first action, or the script would lack those events. The
    // callback holds a reference to the local writer, so the bot may only play within this
    // function.
    bot.onPointer = [&writer](AutoplayBot::Pointer kind, Vec2 at, int frame) { writer.Pointer(kind, at, frame); };

    RegisterGameScenes(engine.scenes());
    // Index 0 is taken to be the first level, so the order in RegisterGameScenes matters here.
    if (!engine.scenes().LoadScene(fromFirstScene ? 0 : engine.scenes().BuildIndexOf(scene))) {
        out.error = "the scene '" + scene + "' did not load";
        return out;
    }
    if (!bot.WaitForStartButton(30.f)) {
        out.error = "the level-start screen never let a tap reach the start button";
        return out;
    }
    const bool played = play == Play::Careful    ? bot.PlayCarefully(level)
                        : play == Play::Careless ? bot.PlayCarelessly()
                                                 : bot.PlayByTheHand(level);
    if (!played) {
        out.error = std::string("the ") + (careful ? "solution" : "careless play") + " did not finish (frame " +
                    std::to_string(bot.frames()) + ")";
        return out;
    }
    out.script = writer.Finish(bot.frames());
    // The pixels are copied while the engine still exists, so the picture outlives the scene it
    // was read from.
    out.picture = ScoredBlock();
    // Without an accuracy manager the rate keeps its initial value, and the play can still count
    // as ok.
    if (auto* accuracy = FindObjectOfType<AccuracyCalculatorManager>()) out.successRate = accuracy->LevelSuccessRate();
    out.ok = out.picture != nullptr;
    if (!out.ok) out.error = "the level has no wall to read the scored block from";
    return out;
}

}  // namespace

Recording Record(const LevelFile::Level& level, bool careful) {
    return RecordPlay(level, careful ? Play::Careful : Play::Careless);
}

Recording RecordByTheHand(const LevelFile::Level& level) { return RecordPlay(level, Play::ByTheHand); }

std::filesystem::path TutorialScriptPath(const std::filesystem::path& levelFile) {
    std::filesystem::path script = levelFile;
    // Only the last extension is replaced: a.b.json becomes a.b.tutorial.script.
    script.replace_extension(".tutorial.script");
    return script;
}

std::filesystem::path ScriptPath(const std::filesystem::path& levelFile, bool careful) {
    std::filesystem::path script = levelFile;
    script.replace_extension(careful ? ".careful.script" : ".careless.script");
    return script;
}

bool Bake(const std::filesystem::path& levelFile, const std::filesystem::path& into) {
    std::optional<LevelFile::Level> level = LevelFile::Load(levelFile);
    if (!level) return false;
    // Only the picture and script of these first two plays are used. Their success rates are
    // ignored, since the new picture is not yet in place.
    Recording careful = Record(*level, true);
    if (!careful.ok) {
        Log::Error("Bake " + level->name + ": " + careful.error);
        return false;
    }
    Recording careless = Record(*level, false);
    if (!careless.ok) {
        Log::Error("Bake " + level->name + ": " + careless.error);
        return false;
    }
    // The picture goes where the file names it, in the content folder the
    // file itself is in. The old one is kept until the new one is proven.
    const std::filesystem::path root = into.empty() ? levelFile.parent_path().parent_path() : into;
    // With no target folder given, content/levels/a.json has the root content, and a reference of
    // pictures/a.png lands in content/pictures/a.png. With the target out, the scripts go to
    // out/levels, as only the last folder name is kept.
    const std::filesystem::path picture = root / level->reference;
    // The scripts go beside where the file is, or would be, in that folder.
    const std::filesystem::path besideFile = root / levelFile.parent_path().filename() / levelFile.filename();
    // Trouble in making the folders is not reported here; it shows when the files in them cannot
    // be written.
    std::error_code ignored;
    std::filesystem::create_directories(picture.parent_path(), ignored);
    std::filesystem::create_directories(besideFile.parent_path(), ignored);
    const bool hadPicture = std::filesystem::exists(picture, ignored);
    const std::string oldPicture = hadPicture ? ReadBytes(picture) : std::string();
    // The picture is not null here, because RecordPlay sets ok only when it has one.
    if (!SavePng(*careful.picture, picture.string())) {
        Log::Error("Bake " + level->name + ": cannot write " + picture.string());
        return false;
    }
    // The plays again, scored against the picture just written: every
    // baked level is proven winnable, and not by doing nothing.
    const Recording solved = Record(*level, true);
    const Recording idle = Record(*level, false);
    std::string refused;
    // The limits differ at the edge: a solution exactly at kSolvedAtLeast passes, while a careless
    // play exactly at kFailBelow is refused.
    if (!solved.ok || solved.successRate < kSolvedAtLeast)
        refused = "the solution scores " + std::to_string(solved.successRate) +
                  " %; a level's solution must win with at least 95 %";
    else if (!idle.ok || idle.successRate >= AccuracyCalculatorManager::kFailBelow)
        refused = "a careless play scores " + std::to_string(idle.successRate) + " %; it must fail (under 25 %)";
    if (!refused.empty()) {
        // With no earlier picture the new one is removed, so that no picture stays behind for a
        // refused level.
        if (hadPicture) WriteText(picture, oldPicture);
        else std::filesystem::remove(picture, ignored);
        Log::Error("Bake " + level->name + ": " + refused + "; nothing was written");
        return false;
    }
    // The scripts come from the first two recordings; the second pair served only for the scores.
    // The list holds pointers so that the recordings themselves are not copied.
    for (const auto& [isCareful, recording] : {std::pair<bool, Recording*>{true, &careful}, {false, &careless}}) {
        const auto script = ScriptPath(besideFile, isCareful);
        if (!WriteText(script, recording->script)) {
            Log::Error("Bake " + level->name + ": cannot write " + script.string());
            return false;
        }
    }
    // The first level is where a new player meets the tutorial hand.
    if (LevelSceneName(levelFile) == kLevel1SceneName) {
        const Recording byTheHand = RecordByTheHand(*level);
        // This play need only reach kFailBelow, not the higher mark asked of the solution.
        if (!byTheHand.ok || byTheHand.successRate < AccuracyCalculatorManager::kFailBelow) {
            Log::Error("Bake " + level->name + ": the play by the tutorial hand " +
                       (byTheHand.ok ? "does not win" : byTheHand.error));
            return false;
        }
        if (!WriteText(TutorialScriptPath(besideFile), byTheHand.script)) {
            Log::Error("Bake " + level->name + ": cannot write " + TutorialScriptPath(besideFile).string());
            return false;
        }
    }
    Log::Info("Baked " + level->name + ": " + ContentPaths::Describe(picture) + ", " +
              ContentPaths::Describe(ScriptPath(besideFile, true)) + ", " +
              ContentPaths::Describe(ScriptPath(besideFile, false)));
    return true;
}

}  // namespace LevelBaker
