/*
 * Checks one JSON content file and prints what is wrong with it, giving the answer as an exit code
 * too. RunCheck reads and parses the text, KindOf settles whether it is a level or a map, and that
 * kind picks the checker whose messages are printed. The content root has to be set before a map
 * is checked, because its zones are looked up among the content folders.
 */
#include "check_files.h"

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level_builder/level_file.h"
#include "game/map/map_file.h"
#include "platform/scene/content_paths.h"
#include "platform/store/json_text.h"

namespace {

enum class Kind { Level, Map, Unknown };

// The fields outrank the folder, and "zones" is tested first: a document holding both "zones" and
// "wall" counts as a map, even in a folder named levels.
Kind KindOf(const nlohmann::json& document, const std::filesystem::path& file) {
    if (document.is_object() && document.contains("zones")) return Kind::Map;
    if (document.is_object() && document.contains("wall")) return Kind::Level;
    // A file too broken to tell by its fields is told by its folder.
    const std::string folder = file.parent_path().filename().string();
    if (folder == "maps") return Kind::Map;
    if (folder == "levels") return Kind::Level;
    return Kind::Unknown;
}

std::vector<std::string> MapProblems(const nlohmann::json& document, const std::filesystem::path& file) {
    std::vector<std::string> problems;
    const std::optional<MapFile> map =
        MapFileReader::Read(document, file.stem().string(), file.generic_string(), &problems);
    // A zone whose level is nowhere to be found would show an empty pad.
    if (document.is_object() && document.contains("zones") && document["zones"].is_array()) {
        const auto& zones = document["zones"];
        for (size_t i = 0; i < zones.size(); ++i) {
            // Indexing a const json value with a key it lacks is undefined, and get would throw on
            // a non-string, so the shape is tested first.
            if (!zones[i].is_object() || !zones[i].contains("level") || !zones[i]["level"].is_string()) continue;
            const std::string level = zones[i]["level"].get<std::string>();
            // The order matters: a name that makes an unsafe path is not passed to Find and gets
            // no message from this loop.
            if (ContentPaths::IsSafeRelative("levels/" + level + ".json") &&
                ContentPaths::Find("levels/" + level + ".json").empty())
                problems.push_back("zones[" + std::to_string(i) + "].level: \"" + level +
                                   "\" has no file levels/" + level + ".json in the content folders");
        }
    }
    return problems;
}

}  // namespace

int RunCheck(const HostOptions& o) {
    if (!o.contentDir.empty()) ContentPaths::SetExtraRoot(o.contentDir);
    const std::string named = o.check.generic_string();
    std::string text, error;
    if (!ContentPaths::ReadFile(o.check, ContentPaths::kMaxJsonBytes, text, error)) {
        std::fprintf(stderr, "%s: cannot be read (%s)\n", named.c_str(), error.c_str());
        return 2;
    }
    const auto document = ParseJson(text);
    // Text that did not parse is passed as a null value, which is no object, so the folder alone
    // decides. Broken JSON in levels/ ends as a level with one error (exit 1); elsewhere, unless
    // in maps/, it ends as unknown (exit 2).
    const Kind kind = document.ok ? KindOf(document.value, o.check) : KindOf(nlohmann::json(), o.check);
    if (kind == Kind::Unknown) {
        std::fprintf(stderr, "%s: %s\n", named.c_str(),
                     document.ok ? "neither a level (it has no \"wall\") nor a map (it has no \"zones\")"
                                 : document.error.c_str());
        return 2;
    }
    const char* what = kind == Kind::Map ? "map" : "level";
    std::vector<std::string> problems;
    if (!document.ok) problems.push_back(document.error);
    else if (kind == Kind::Map) problems = MapProblems(document.value, o.check);
    else problems = LevelFile::ProblemsInText(text);
    if (problems.empty()) {
        std::printf("%s: a sound %s file, no errors\n", named.c_str(), what);
        return 0;
    }
    std::printf("%s: %zu error%s in this %s file\n", named.c_str(), problems.size(), problems.size() == 1 ? "" : "s",
                what);
    for (const std::string& problem : problems) std::printf("  %s\n", problem.c_str());
    return 1;
}
