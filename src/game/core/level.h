#pragma once
#include <string>

#include "platform/object/reflection.h"

namespace DF::Looper {

// One level of the scene-based loop: the name of its scene.
struct Level {
    std::string levelScene;
    RECORD_FIELDS(levelScene)
};

}  // namespace DF::Looper
