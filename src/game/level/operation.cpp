/*
 * Ends a step by raising the event that all steps share.
 */
#include "game/level/operation.h"

void Operation::Exit() { OnFinishedOperation.Raise(); }
