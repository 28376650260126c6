#pragma once
#include <cstdint>
#include <functional>

#include <string>
#include <vector>

#include "game/levels/level_file.h"
#include "platform/input/input_event.h"
#include "platform/math/math.h"

class Engine;
class ScriptedInputSource;
class RectTransform;
class SceneObject;
class Transform;

// Plays a level from its file's solution through the pointer, as a player
// would: waits for the level-start screen, starts, makes the solution's
// moves (tapes the guide lines, picks colours and sizes, paints, presses
// stencils), presses done, pulls the strips off and waits for the finish
// step to end. The
// tools are steered by watching where they are after each frame's drag, the
// way a player's eye steers the finger, so the play does not depend on the
// drag's exact scale. It drives the game only through its hooks, so the same
// play runs in a test and in the headless host.
class AutoplayBot {
public:
    struct Hooks {
        // Hands an event to the input of the next frame that runs.
        std::function<void(const InputEvent&)> send;
        // Runs one frame; false stops the play (the host's frame limit).
        std::function<bool()> runFrame;
    };

    // Each pointer event with the frame it is sent in (frames run before it)
    // and its point in canvas units; lets a play be written out as a script.
    enum class Pointer { Down, Move, Up };
    std::function<void(Pointer, Vec2, int)> onPointer;

    AutoplayBot(Hooks hooks, float frameTime);
    // A bot that steps the engine itself on a fixed step of frameTime and
    // gives its input through the scripted source (tests and benchmarks).
    AutoplayBot(Engine& engine, ScriptedInputSource& input, float frameTime);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // The level's moves, in the order a play makes them; each is false when
    // the game did not answer in time (or the frames ran out).
    // Waits until a tap on the start button would reach it (the level is
    // loaded and nothing covers it).
    bool WaitForStartButton(float seconds);
    // Start, then wait out the marker's flight until the wall is revealed.
    bool Start();
    // The solution's moves, in order, from the wall's reveal.
    bool PlaySolution(const LevelFile::Level& level);
    // Only the solution's strips ("tape" moves), or only the rest of it
    // (colours, sizes, fills, stencils), each in order.
    bool LayTheStrips(const LevelFile::Level& level);
    bool PaintTheRest(const LevelFile::Level& level);
    // One strip along a guide line, from its start to its end (world units).
    bool TapeLine(Vec2 from, Vec2 to);
    // The tool menu's tabs, by their buttons' names.
    static constexpr const char* kPaintTab = "Paint Tab";
    static constexpr const char* kSizeTab = "Size Tab";
    static constexpr const char* kStencilTab = "Stencil Tab";
    // A colour (its item's name) on the paint tab and a brush size (S, M or
    // L) on the size tab: each tab is opened first, as a player does.
    bool Pick(const std::string& color, const std::string& size);
    // Opens a tab of the tool menu unless it is the one shown.
    bool OpenTab(const char* tab);
    // Lowers the brush at a point of the wall and holds it there while the
    // blob grows.
    bool Fill(Vec2 at, float holdSeconds);
    // Lowers the brush at a path's first point and drags it through the
    // others without lifting the finger (the path must fit on the screen).
    bool Stroke(const std::vector<Vec2>& path);
    // Chooses a stencil (its item's name) on the stencil tab, drags it to a point of the wall
    // and presses its apply button.
    bool PressStencil(const std::string& stencil, Vec2 at);
    // Done, then the downward drag that pulls the strips off; waits for the
    // finish step to end the level.
    bool FinishLevel();
    // From the level-start screen, as a new player does in the first level:
    // the first strip, then what the tutorial hand asks (the colour and the
    // size it points at, a stroke, a fill), then the rest of the solution.
    bool PlayByTheHand(const LevelFile::Level& level);
    // Waits until the tutorial hand says this, then does what it asks;
    // false when it never did within the time.
    bool WaitForHand(const std::string& text, float seconds);
    bool TapWhereTheHandPoints();
    // All of it, from the level-start screen: what a careful player does.
    bool PlayCarefully(const LevelFile::Level& level);
    // From the level-start screen, starting and finishing at once: what a
    // careless player does.
    bool PlayCarelessly();
    // Waits until a tap at a point (canvas units) would reach the named
    // button, then taps it; false when it never did within the time.
    bool TapWhenReachable(Vec2 at, const char* buttonName, float seconds);

    // On the map: drags the floating stick from the lower middle of the
    // screen towards `direction` (canvas units, y down) at full deflection
    // for `seconds`, then lets go.
    bool Walk(Vec2 direction, float seconds);
    // Waits until a zone's popup is open and presses its start button.
    bool StartFromPopup(float seconds);
    // Holds the stick down and steers it, frame by frame, towards a point of
    // the map (world x and z) until the character stands within `near` of
    // it; a character that stops gaining ground is led round what holds it.
    // False when it did not get there within the time.
    bool WalkTo(const Transform& character, Vec2 targetXz, float near, float seconds);
    // Waits until a tap at the centre of the control (a UI object) would
    // reach it, then taps it; false when it never did within the time.
    bool TapButton(const SceneObject& control, float seconds);
    // The same for the first active object of that name.
    bool TapNamed(const std::string& name, float seconds);

    void Wait(float seconds);
    // Runs frames until the condition holds; false when it did not within the time.
    bool WaitUntil(const std::function<bool()>& done, float seconds);

    bool ended() const { return _ended; }
    int frames() const { return _frames; }
    float frameTime() const { return _frameTime; }

private:
    bool Frame();
    void Down(Vec2 at);
    void MoveTo(Vec2 at);
    void Up();
    void Tap(Vec2 at);
    // A menu button given from the canvas centre (y up), as the layout places it.
    void TapMenu(Vec2 fromCentre);
    // A control of the tool menu by its object's name, where it is on screen.
    bool TapControl(const std::string& name);
    // Drags the scrolled list a control lies in until the control shows well inside it.
    void BringIntoView(const RectTransform& control);
    // A point of the world, where the main camera shows it (canvas units).
    static Vec2 ScreenOf(const Vec3& world);
    // Drags the held tool until its rig is at target (world units on the
    // wall). canvasPerUnit is how far the finger goes for one unit of the
    // tool's travel, for the first guess of each step.
    // The finger stays on the screen: where the drag would leave it, the
    // finger is lifted and put down again (when mayLift; else false).
    // Stops early (true) once stop says so.
    bool DragRigTo(const Transform& rig, Vec2 target, float canvasPerUnit, bool mayLift,
                   const std::function<bool()>& stop = {});
    // Drags the held tool on through a corner of a path at full pace, on to
    // the next part as soon as it is close (a finger sweeping, not aiming).
    bool SweepRigThrough(const Transform& rig, Vec2 corner, float canvasPerUnit);
    bool IsCurrent(const char* operationName) const;
    // Whether the level's tape button is on (taping), read from the button.
    bool TapeButtonOn() const;
    // The moves for which strips is true (tape moves) or false (the others).
    bool PlayMoves(const LevelFile::Level& level, bool strips, bool rest);
    bool PlayMove(const LevelFile::Level& level, const LevelFile::Move& move);
    // The first level's walk-through, after its first strip.
    bool FollowTheHand(const LevelFile::Level& level);

    Hooks _hooks;
    float _frameTime;
    Vec2 _pointer{540.f, 960.f};
    int _frames = 0;
    bool _stopped = false;
    bool _ended = false;
    std::uint64_t _endListener = 0;
};
