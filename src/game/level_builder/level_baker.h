#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "game/level_builder/level_file.h"

class Texture;

// Plays a level's solution headless, through the real pointer, and makes
// what is committed beside the level file: its reference picture (the
// scored block of the wall as the perfect play leaves it) and its recorded
// careful and careless plays as input scripts. Each play runs in an engine
// of its own on a fixed 1/60 s step with an empty store, from the first
// scene when that is where the game's loop loads the level, else from the
// level's own scene.
namespace LevelBaker {

inline constexpr float kFrameTime = 1.f / 60.f;

struct Recording {
    bool ok = false;
    std::string error;                 // why the play did not finish
    std::string script;                // the play as an input script
    std::unique_ptr<Texture> picture;  // the scored block after the play
    float successRate = -1.f;          // as the level scored it, against its committed picture
};

// One play of the level; careful plays the solution, careless only starts
// and finishes.
Recording Record(const LevelFile::Level& level, bool careful);
// The first level as a new player plays it: following the tutorial hand,
// then the solution (the autoplay bot's PlayByTheHand).
Recording RecordByTheHand(const LevelFile::Level& level);
// Where the first level's tutorial play is committed: beside its file.
std::filesystem::path TutorialScriptPath(const std::filesystem::path& levelFile);

// Where the committed scripts of a level file live: beside it.
std::filesystem::path ScriptPath(const std::filesystem::path& levelFile, bool careful);
// The scene a recorded script starts in: empty for the first scene.
std::string StartSceneOf(const std::string& script);

// A level's solution must win with at least this, and a careless play fail.
inline constexpr float kSolvedAtLeast = 95.f;

// Plays and writes the picture and both scripts of one level file (and,
// for the first level, its tutorial play), then
// plays both again against the new picture: false, with the error logged,
// when the file is not a level, a play failed, the solution scores under
// 95 % or the careless play does not fail.
// `into` is the content folder written to; empty: the one the file is in.
// A level maker's folder gets the picture and the scripts even of a level
// whose file it does not hold, so the shipped content is never written.
bool Bake(const std::filesystem::path& levelFile, const std::filesystem::path& into = {});

}  // namespace LevelBaker
