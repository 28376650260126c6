// Any bytes as a template file (content/templates/*.json): one object tree,
// then copied once as a level zone copies its level.
#include "fuzz/content_fuzz.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzContent(data, size, [](const nlohmann::json& doc) {
        if (SceneObject* tree = SceneJson::LoadTree(doc, "fuzz.json", nullptr)) Instantiate(tree);
    });
}
