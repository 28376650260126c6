#pragma once
// Everything game code needs to tween: builders, handles, easing, kill.
#include "platform/tween/easing.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/value_tweens.h"
