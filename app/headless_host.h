#pragma once
#include "host_options.h"

// Runs the game without a window on a fixed step of 1/fps seconds: opens the
// settings store in the data folder, records the log, the SDK calls and the
// haptics, seeds the random numbers, loads the first scene (or --scene) and
// plays the script (or runs --frames). Prints a one-line summary and writes
// the report when asked; with --bake it bakes instead (RunBake). Exit: 0
// done, 1 the host could not run, 2 bad command line, script or scene name.
int RunHeadless(const HostOptions& options);

// --bake LEVEL or --bake all: plays each level's solution and a careless
// play, each in a fresh engine with a store of its own in a temporary
// folder (the player's saves are never touched), and writes the level's
// reference picture and both scripts beside its file. Exit: 0 all baked,
// 1 a level could not be baked, 2 no such level.
int RunBake(const HostOptions& options);
