// Any bytes as a level file (content/levels/*.json): read and checked as
// the level builder reads it.
#include <cstdint>
#include <string>

#include "game/level_builder/level_file.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture log;  // refusals are logged; the log has no console here
    LevelFile::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    return 0;
}
