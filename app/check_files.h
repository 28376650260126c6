#pragma once
#include "host_options.h"

// --check FILE: reads a level or a map file (told apart by what it holds:
// a map has "zones", a level a "wall") and prints every error in it, each
// with its field, not only the first. Exit: 0 clean, 1 errors, 2 the file
// cannot be read or is neither kind.
int RunCheck(const HostOptions& options);
