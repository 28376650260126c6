/*
 * Builds object trees from JSON text and keeps the templates and scene registrations that rest on
 * it. A document is read, checked for depth and parsed, then one Loader makes the objects, sets
 * their fields and wakes them, in that order. The order matters because a field may refer to an
 * object further down the file, and nothing should wake with half its fields set. A "template:"
 * reference met while fields are set goes through TemplateLibrary, which may run another Loader
 * for another file. Mistakes inside a document are logged with their place, and loading mostly
 * goes on around them.
 */
#include "platform/scene/scene_json.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/object/reflection.h"
#include "platform/object/scene_object.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/json_text.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// How deep the lists and objects of a JSON text go, without parsing it.
int JsonNesting(const std::string& text) {
    // Brackets inside strings are skipped, and a backslash hides the character after it, so an
    // escaped quote does not end the string. [[1], {"a": [2]}] gives 3: the outer list, the object
    // and the list in it.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Builds the place named in an error: "objects[2]" and "name" give "objects[2].name". An empty
// `where` is the root of a tree file, whose members are named without a prefix.
std::string Join(const std::string& where, const std::string& part) {
    if (where.empty()) return part;
    if (!part.empty() && part[0] == '[') return where + part;
    return where + "." + part;
}

// Leaves references as they are when a default value is copied back into a field, since no object
// is being cloned there.
struct KeepAll : RefRemap {
    Object* Map(Object* original) const override { return original; }
};

// Resolves the references one file makes.
struct FileResolver : RefResolver {
    // Filled while objects are built and read only once fields are set, so a reference may point
    // forward in the file.
    std::map<std::string, SceneObject*> ids;

    Object* Resolve(const std::string& path, std::string& error) const override {
        // A lone "#" names nothing and falls through to the unknown-reference error.
        if (path.size() > 1 && path[0] == '#') {
            auto it = ids.find(path.substr(1));
            if (it == ids.end()) {
                error = "no object with id '" + path.substr(1) + "' in this file";
                return nullptr;
            }
            return it->second;
        }
        if (path.rfind("asset:", 0) == 0) {
            std::string name = path.substr(6);
            Asset* asset = AssetLibrary::Current().Find(name);
            if (!asset) error = "no asset named '" + name + "'";
            return asset;
        }
        if (path.rfind("template:", 0) == 0) {
            std::string name = path.substr(9);
            // Get may load the template's file right here, in the middle of the outer SetFields.
            // That load has its own Loader, so its ids and pending components do not mix with this
            // file's.
            SceneObject* tree = TemplateLibrary::Current().Get(name);
            if (!tree) error = "no template named '" + name + "'";
            return tree;
        }
        error = "unknown reference '" + path + "' (expected \"#id\", \"asset:<name>\" or \"template:<name>\")";
        return nullptr;
    }
};

// One load of one file: objects are made in the first pass, fields set in
// the second, objects woken in the third.
class Loader {
public:
    explicit Loader(std::string file) : _file(std::move(file)) {}

    // Makes one object, then its components, then its children by recursion. Field values other
    // than the object's own members are not read yet, only queued by BuildComponent. Returns null
    // when the value is no object or lies too deep; a bad member is only logged and the object is
    // still made with its default there.
    SceneObject* BuildObject(const json& j, const std::string& where, Transform* parent, int depth = 0) {
        // The top object has depth 0, so a branch exactly kMaxChildDepth below it is still built
        // and the next level is not.
        if (depth > SceneJson::kMaxChildDepth) {
            Error(where, "children nested deeper than " + std::to_string(SceneJson::kMaxChildDepth) +
                             " levels; this branch is left out");
            return nullptr;
        }
        if (!j.is_object()) {
            Error(where, "expected an object");
            return nullptr;
        }
        std::string name = "Object";
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string()) name = it->get<std::string>();
            else Error(Join(where, "name"), "expected a string");
        }
        SceneObject* o = SceneObject::Create(name, parent);
        // Held inactive until every field of the file is set.
        bool active = true;
        o->SetActive(false);
        // Recorded before the children are built, so a parent stands ahead of its descendants in
        // _made; Activate relies on that order.
        _made.push_back({o, true});
        size_t slot = _made.size() - 1;

        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            std::string at = Join(where, key);
            std::string error;
            // The name was needed to create the object, and the two lists are handled after this
            // loop, so these keys must not reach the unknown-member error.
            if (key == "name" || key == "children" || key == "components") {
                continue;
            } else if (key == "id") {
                if (!v.is_string() || v.get<std::string>().empty()) Error(at, "expected a non-empty string");
                else if (_resolver.ids.count(v.get<std::string>())) Error(at, "id '" + v.get<std::string>() + "' is used twice");
                else _resolver.ids[v.get<std::string>()] = o;
            } else if (key == "tag") {
                if (v.is_string()) o->SetTag(v.get<std::string>());
                else Error(at, "expected a string");
            } else if (key == "layer") {
                if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32) o->SetLayer(v.get<int>());
                else Error(at, "expected a layer number from 0 to 31");
            } else if (key == "active") {
                if (v.is_boolean()) active = v.get<bool>();
                else Error(at, "expected true or false");
            } else if (key == "position") {
                Vec3 p;
                if (reflection::LoadFloats(v, &p.x, 3, error)) o->transform().SetLocalPosition(p);
                else Error(at, error);
            } else if (key == "rotation") {
                Quat q;
                if (reflection::LoadQuat(v, q, error)) o->transform().SetLocalRotation(q);
                else Error(at, error);
            } else if (key == "scale") {
                Vec3 s;
                // A single number scales all three axes: 2 is wrapped as [2], read as one float
                // and becomes (2, 2, 2).
                if (v.is_number() && reflection::LoadFloats(json::array({v}), &s.x, 1, error))
                    o->transform().SetLocalScale(Vec3(s.x));
                else if (v.is_number()) Error(at, error);
                else if (reflection::LoadFloats(v, &s.x, 3, error)) o->transform().SetLocalScale(s);
                else Error(at, error);
            } else {
                Error(at, "no such member of an object");
            }
        }
        // The wanted state is only noted here; the object itself stays inactive until Activate.
        _made[slot].second = active;

        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) Error(Join(where, "components"), "expected a list");
            else
                for (size_t i = 0; i < it->size(); ++i)
                    BuildComponent(o, (*it)[i], Join(where, "components[" + std::to_string(i) + "]"));
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) Error(Join(where, "children"), "expected a list");
            else
                for (size_t i = 0; i < it->size(); ++i)
                    BuildObject((*it)[i], Join(where, "children[" + std::to_string(i) + "]"), &o->transform(),
                                depth + 1);
        }
        return o;
    }

    // Second pass: matches each JSON member of a component against the fields it lists through
    // VisitFields. It must run after every BuildObject call, when the id table is complete.
    void SetFields() {
        for (auto& p : _components) {
            FieldList fields;
            p.component->VisitFields(fields);
            std::unique_ptr<Component> defaults;
            for (auto it = p.body->begin(); it != p.body->end(); ++it) {
                // These two were used up by BuildComponent and are not fields.
                if (it.key() == "type" || it.key() == "enabled") continue;
                std::string at = p.where + "." + it.key();
                auto* entry = fields.Find(it.key());
                if (!entry) {
                    Error(at, "no such field");
                    continue;
                }
                std::string error;
                if (!entry->ops->load(entry->field, it.value(), _resolver, error)) {
                    Error(at, error.empty() ? "bad value" : error);
                    // A half-read value (a list cut short) would be worse than the default.
                    if (!defaults) defaults = p.component->Factory()();
                    FieldList fresh;
                    defaults->VisitFields(fresh);
                    if (auto* d = fresh.Find(it.key())) entry->ops->copy(entry->field, d->field, KeepAll{});
                }
            }
        }
    }

    // Children first while their root is still inactive, then the roots: a
    // whole tree wakes in one pass, parents before children.
    void Activate() {
        // Walking _made backwards reaches the deepest objects first. For root A with child B and
        // grandchild C, C and B get their states while A still holds them asleep, and A follows in
        // the second loop.
        for (auto it = _made.rbegin(); it != _made.rend(); ++it)
            if (!IsRoot(it->first)) it->first->SetActive(it->second);
        for (auto& [o, active] : _made)
            if (IsRoot(o)) o->SetActive(active);
    }

    // The count decides what LoadScene returns, so a problem in the file should be reported here
    // and not straight to the log.
    void Error(const std::string& where, const std::string& what) {
        ++_errors;
        Log::Error(_file + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    int errors() const { return _errors; }
    void MarkRoot(SceneObject* o) { _roots.push_back(o); }

private:
    struct PendingComponent {
        Component* component;
        // Points into the parsed document, which must therefore outlive the Loader's SetFields
        // call.
        const json* body;
        std::string where;
    };

    // Roots are marked by hand because having no parent is not the test: a template's root hangs
    // under the library's holder.
    bool IsRoot(SceneObject* o) const { return std::find(_roots.begin(), _roots.end(), o) != _roots.end(); }

    // Adds the component and queues its JSON for SetFields. An unknown type or a malformed entry
    // is logged and skipped, and the rest of the object is still built.
    void BuildComponent(SceneObject* o, const json& j, const std::string& where) {
        if (!j.is_object()) {
            Error(where, "expected an object");
            return;
        }
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) {
            Error(where, "expected a \"type\" naming a component");
            return;
        }
        std::string name = type->get<std::string>();
        auto factory = ComponentRegistry::Find(name);
        if (!factory) {
            Error(where, "unknown component type '" + name + "'");
            return;
        }
        Component* c = o->AddComponent(factory, ComponentRegistry::CppNameOf(name));
        std::string at = where + " (" + name + ")";
        // Set while the object is inactive, so a component switched off in the file is already off
        // when its tree wakes.
        if (auto e = j.find("enabled"); e != j.end()) {
            if (e->is_boolean()) c->SetEnabled(e->get<bool>());
            else Error(at + ".enabled", "expected true or false");
        }
        _components.push_back({c, &j, at});
    }

    std::string _file;
    FileResolver _resolver;
    std::vector<std::pair<SceneObject*, bool>> _made;
    std::vector<SceneObject*> _roots;
    std::vector<PendingComponent> _components;
    int _errors = 0;
};

}  // namespace

// `name` is filled before anything can fail, so messages about the file read
// "content/scenes/boot.json" and not a full disk path.
bool SceneJson::ReadDocument(const fs::path& file, json& out, std::string& name) {
    name = ContentPaths::Describe(file);
    std::string text, error;
    if (!ContentPaths::ReadFile(file, ContentPaths::kMaxJsonBytes, text, error)) {
        Log::Error(name + ": cannot be read (" + error + ")");
        return false;
    }
    return ParseDocument(text, name, out);
}

bool SceneJson::ParseDocument(const std::string& text, const std::string& name, json& out) {
    // Measured on the raw text, so a file nested too deeply is refused before the parser goes
    // through it.
    if (int depth = JsonNesting(text); depth > kMaxJsonNesting) {
        Log::Error(name + ": nested " + std::to_string(depth) + " levels deep, more than the limit of " +
                   std::to_string(kMaxJsonNesting));
        return false;
    }
    JsonResult<json> parsed = ParseJson(text);
    if (!parsed) {
        Log::Error(name + ": not valid JSON (" + parsed.error + ")");
        return false;
    }
    out = std::move(parsed.value);
    return true;
}

bool SceneJson::LoadScene(const fs::path& file) {
    json doc;
    std::string name;
    if (!ReadDocument(file, doc, name)) return false;
    return LoadScene(doc, name);
}

// Returns true only when this Loader logged no error. Most mistakes do not stop the load, so false
// can also mean that the scene's objects exist and are awake, with the faulty parts left out or at
// their defaults.
bool SceneJson::LoadScene(const json& document, const std::string& fileName) {
    Loader loader(fileName);
    if (!document.is_object()) {
        loader.Error("", "expected an object with \"objects\"");
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects") loader.Error(it.key(), "no such member of a scene");
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        loader.Error("objects", "expected a list of objects");
        return false;
    }
    // All top-level objects are built before any field is set, so objects[0] can refer to an id in
    // objects[5].
    for (size_t i = 0; i < objects->size(); ++i)
        if (SceneObject* o = loader.BuildObject((*objects)[i], "objects[" + std::to_string(i) + "]", nullptr))
            loader.MarkRoot(o);
    loader.SetFields();
    loader.Activate();
    return loader.errors() == 0;
}

SceneObject* SceneJson::LoadTree(const fs::path& file, Transform* parent) {
    json doc;
    std::string name;
    if (!ReadDocument(file, doc, name)) return nullptr;
    return LoadTree(doc, name, parent);
}

// Unlike LoadScene, this gives back the tree even when errors were logged; null means that the
// root itself could not be built. Under an inactive parent, such as the template holder, the tree
// stays asleep after Activate.
SceneObject* SceneJson::LoadTree(const json& document, const std::string& fileName, Transform* parent) {
    Loader loader(fileName);
    SceneObject* root = loader.BuildObject(document, "", parent);
    if (!root) return nullptr;
    loader.MarkRoot(root);
    loader.SetFields();
    loader.Activate();
    return root;
}

// ---- templates ---------------------------------------------------------------

TemplateLibrary& TemplateLibrary::Current() { return Engine::Current().Module<TemplateLibrary>(); }

SceneObject* TemplateLibrary::Holder() {
    if (!_holder) {
        // Made at the first need and switched off before anything is hung under it, so templates
        // never become active in the hierarchy. It is kept across scene loads, and the templates
        // under it with it.
        SceneObject* holder = SceneObject::Create("Templates");
        holder->SetActive(false);
        DontDestroyOnLoad(holder);
        _holder.Reset(holder);
    }
    return _holder.get();
}

bool TemplateLibrary::IsTemplate(const SceneObject* o) const {
    // Compares the topmost transform, so objects deep inside a template count too, and so does the
    // holder itself. Before the holder exists, nothing is a template.
    return _holder && o && const_cast<SceneObject*>(o)->transform().root() == &_holder->transform();
}

bool TemplateLibrary::Has(const std::string& name) const {
    auto it = _trees.find(name);
    // An entry may outlast its tree; one whose reference is empty counts as absent, as it does in
    // Get.
    return it != _trees.end() && it->second;
}

// Moves an existing tree under the holder, which puts it to sleep, and files it under `name`; a
// later Add with the same name takes over the entry.
SceneObject* TemplateLibrary::Add(const std::string& name, SceneObject* tree) {
    if (!tree) return nullptr;
    tree->transform().SetParent(&Holder()->transform(), false);
    _trees[name].Reset(tree);
    return tree;
}

// Answers from the trees already held, otherwise loads content/templates/<name>.json. The name may
// hold folders: "enemies/boss" becomes templates/enemies/boss.json. A failed load is not
// remembered, so the next call tries again.
SceneObject* TemplateLibrary::Get(const std::string& name) {
    if (auto it = _trees.find(name); it != _trees.end() && it->second) return it->second.get();
    if (!ContentPaths::IsSafeRelative(name)) {
        Log::Error("Template name '" + name + "' is not a plain name inside content/templates.");
        return nullptr;
    }
    // A tree enters _trees only after its load ends. If a refers to b and b back to a, the inner
    // request for a finds it still loading and gets null here instead of recursing without end.
    if (_loading.count(name)) {
        Log::Error("Template '" + name + "' contains itself.");
        return nullptr;
    }
    fs::path file = ContentPaths::Find("templates/" + name + ".json");
    if (file.empty()) {
        Log::Error("Template '" + name + "': content/templates/" + name + ".json not found.");
        return nullptr;
    }
    _loading.insert(name);
    SceneObject* tree = SceneJson::LoadTree(file, &Holder()->transform());
    _loading.erase(name);
    if (tree) _trees[name].Reset(tree);
    return tree;
}

// ---- scenes ------------------------------------------------------------------

int RegisterContentScenes(SceneManager& scenes) {
    std::map<std::string, fs::path> found;  // by name, first content folder wins
    for (const auto& root : ContentPaths::Roots()) {
        std::error_code ec;
        fs::path folder = root / "scenes";
        // A content folder without scenes/ is normal and is passed over without a message.
        if (!fs::is_directory(folder, ec)) continue;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
            if (!ContentPaths::Contains(root, entry.path())) {
                Log::Error(ContentPaths::Describe(entry.path()) + ": links outside the content folder; it is not read");
                continue;
            }
            // emplace leaves an existing entry alone, which is what lets the earlier content
            // folder win for a scene name.
            found.emplace(entry.path().stem().string(), entry.path());
        }
    }
    // File-name order, so the build index does not depend on the folder listing.
    std::vector<std::pair<std::string, fs::path>> ordered(found.begin(), found.end());
    // The map's order by stem is not quite this one: "a" comes before "a-b", but "a-b.json" comes
    // before "a.json", because '-' sorts ahead of '.'.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.second.filename() < b.second.filename(); });
    for (const auto& [name, file] : ordered)
        scenes.Register(name, [file = file](Scene&) { return SceneJson::LoadScene(file); });
    return static_cast<int>(ordered.size());
}
