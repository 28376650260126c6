// Any bytes as a scene file (content/scenes/*.json).
#include "fuzz/content_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzContent(data, size, [](const nlohmann::json& doc) { SceneJson::LoadScene(doc, "fuzz.json"); });
}
