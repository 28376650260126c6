/*
 * Opens content documents and rewords missing-field problems into the form the file rules use. The
 * rewording cuts strings, so it depends on the exact text of those problems.
 */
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

void NameMissingFields(std::vector<std::string>& problems) {
    const std::string marker = "missing field '";
    for (std::string& problem : problems) {
        const size_t at = problem.find(marker);
        // Problems of another form stay as they are. back() is reached only once the marker is
        // found, so the text is not empty.
        if (at == std::string::npos || problem.back() != '\'') continue;
        // In "zones[0]: missing field 'level'" the marker starts at 10, so the parent is the first
        // 8 characters, without the colon and space. At the top level it starts at 0 and the field
        // stands alone.
        const std::string parent = at >= 2 ? problem.substr(0, at - 2) : std::string();
        const std::string field = problem.substr(at + marker.size(), problem.size() - at - marker.size() - 1);
        problem = (parent.empty() ? field : parent + "." + field) + ": missing";
    }
}

std::string ColorProblem(const std::string& field) { return field + ": must hold numbers from 0 to 1"; }

}  // namespace ContentFile
