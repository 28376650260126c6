#pragma once
#include "host_options.h"

// Runs the game without a window on a fixed step of 1/fps seconds: opens the
// settings store in the data folder, records the log, the SDK calls and the
// haptics, seeds the random numbers, loads the first scene (or --scene) and
// plays the script (or runs --frames). Prints a one-line summary and writes
// the report when asked. Exit: 0 done, 1 the host could not run, 2 bad
// command line, script or scene name.
int RunHeadless(const HostOptions& options);
