#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/loop/engine_module.h"
#include "platform/object/object.h"

class SceneManager;
class SceneObject;
class Transform;

// Scenes and template trees written as JSON, read through the components'
// field lists. A scene file is {"objects": [object, ...]}; a template file
// is one object. An object:
//
//     {"name": "Brush", "id": "brush", "tag": "Player", "layer": 3, "active": true,
//      "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [{"type": "Brush", "enabled": true, "_speed": 2.5, "_tip": "#tip"}],
//      "children": [...]}
//
// Rotations are Euler degrees. References in fields: "#id" (an object of the
// same file, turned into the field's type), "asset:<name>" (the asset
// library), "template:<name>" (content/templates/<name>.json, see
// TemplateLibrary). Objects and components are made inactive first, then
// every field is set (so references may point forward), then the objects
// wake at once. A bad item is a logged error naming the file and the field;
// the rest still loads.
//
// Limits: a file is at most ContentPaths::kMaxJsonBytes and nested at most
// kMaxJsonNesting lists and objects deep (read before it is parsed);
// children go at most kMaxChildDepth levels below the file's own objects.
class SceneJson {
public:
    static constexpr int kMaxJsonNesting = 512;
    static constexpr int kMaxChildDepth = 128;

    // Adds the file's objects to the active scene. False when the file could
    // not be read or anything in it was skipped.
    static bool LoadScene(const std::filesystem::path& file);
    static bool LoadScene(const nlohmann::json& document, const std::string& fileName);

    // Builds the file's one object tree under parent (or in the active scene).
    // Null when the file could not be read or its root is not an object.
    static SceneObject* LoadTree(const std::filesystem::path& file, Transform* parent = nullptr);
    static SceneObject* LoadTree(const nlohmann::json& document, const std::string& fileName,
                                 Transform* parent = nullptr);

    // Reads and parses a content file; logs and returns false when it cannot.
    // `name` is the file as messages name it (see ContentPaths::Describe).
    static bool ReadDocument(const std::filesystem::path& file, nlohmann::json& out, std::string& name);
    // Parses a file's text within the nesting limit; false (logged, naming
    // `name`) when it is too deep or not JSON.
    static bool ParseDocument(const std::string& text, const std::string& name, nlohmann::json& out);
};

// Template trees by name, kept under an inactive holder that survives scene
// loads, so Instantiate can copy them at any time. A name is loaded from
// content/templates/<name>.json the first time it is asked for.
class TemplateLibrary : public EngineModule {
public:
    static TemplateLibrary& Current();

    // The named tree, loading it when needed; null (and a logged error) when
    // there is no such template or it cannot be read.
    SceneObject* Get(const std::string& name);
    // Keeps a tree built in code as a template; it moves under the holder.
    SceneObject* Add(const std::string& name, SceneObject* tree);
    bool Has(const std::string& name) const;
    // Whether the object is part of a template (under the holder): templates
    // are not scene content, and a search of the scene never answers with one.
    bool IsTemplate(const SceneObject* o) const;

private:
    SceneObject* Holder();

    Ref<SceneObject> _holder;
    std::map<std::string, Ref<SceneObject>> _trees;
    std::set<std::string> _loading;  // names being loaded, to stop a template that contains itself
};

// Registers every content/scenes/*.json (every content folder, the first
// one that has a name wins) with the scene manager, in file-name order; the
// scene's name is the file's name without ".json". Returns how many.
int RegisterContentScenes(SceneManager& scenes);
