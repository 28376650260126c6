#include "game/economy/content_file.h"

#include "platform/scene/content_paths.h"
#include "platform/scene/scene_json.h"

namespace ContentFile {

std::optional<nlohmann::json> Load(const std::string& relative, std::string& fileName) {
    fileName = "content/" + relative;
    const auto path = ContentPaths::Find(relative);
    if (path.empty()) {
        Log::Error(fileName + " is missing; the file is not used.");
        return std::nullopt;
    }
    nlohmann::json document;
    if (!SceneJson::ReadDocument(path, document, fileName)) return std::nullopt;
    return document;
}

std::string ColorProblem(const std::string& field) { return field + ": must hold numbers from 0 to 1"; }

}  // namespace ContentFile
