#pragma once
#include "game/core/ui_object.h"

// A menu of the ring with no behaviour of its own (opened by its unlock queue).
class UnlockSomething : public DF::Loader::UIObject {};
