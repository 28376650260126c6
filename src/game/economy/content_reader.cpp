/*
 * Reads typed fields out of parsed JSON and gathers what is wrong with them. The keyed getters
 * test presence first, then the value, and hand each refusal to Fail, which marks the whole reader
 * as failed. A missing optional field returns true and leaves the caller's default, so a caller
 * can read on through several fields and ask ok() at the end.
 */
#include "game/economy/content_reader.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/object/reflection.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/scene_json.h"

using nlohmann::json;

// Returns false in every case, so a getter can report and refuse in one statement. _ok is not set
// back to true here, which is what keeps later problems out of the log.
bool ContentReader::Fail(const std::string& field, const std::string& problem) {
    if (_ok) Log::Error(_file + ": " + field + " " + problem + "; " + _consequence);
    _ok = false;
    _problems.push_back(field + ": " + problem);
    return false;
}

// Elements before a bad one are already written to out when this fails, so Vec3At and ColorAt pass
// a local array and copy it only on success.
bool ContentReader::Numbers(const json& value, const std::string& field, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return Fail(field, "must be " + std::to_string(count) + " numbers");
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return Fail(field, "must be " + std::to_string(count) + " numbers");
        // 1e300 is a JSON number but no float: it would become infinity.
        if (std::string error; !reflection::InRange<float>(value[i].get<double>(), error))
            return Fail(field, "must hold numbers a float can hold (" + error + ")");
        out[i] = value[i].get<float>();
    }
    return true;
}

bool ContentReader::Int(const json& object, const char* key, const std::string& field, int& out, bool required) {
    const std::string path = field + "." + key;
    // contains() is also false when object is not a JSON object, so that counts as a missing
    // field. It must come first: indexing a const json with an absent key is undefined.
    if (!object.contains(key)) return required ? Fail(path, "is missing") : true;
    const json& v = object[key];
    // 1.0 is refused too, since a number with a decimal point is parsed as a float.
    if (!v.is_number_integer()) return Fail(path, "must be a whole number");
    const auto n = v.get<long long>();
    // Checked as long long before the cast: 3000000000 would not fit a 32-bit int, while the upper
    // limit does.
    if (n < 0 || n > 1000000000) return Fail(path, "must be from 0 to 1000000000");
    out = static_cast<int>(n);
    return true;
}

bool ContentReader::Float(const json& object, const char* key, const std::string& field, float& out, bool required) {
    const std::string path = field + "." + key;
    if (!object.contains(key)) return required ? Fail(path, "is missing") : true;
    if (!object[key].is_number()) return Fail(path, "must be a number");
    out = object[key].get<float>();
    // Tested after the narrowing, because 1e300 is finite as a double but not as a float.
    if (!std::isfinite(out)) return Fail(path, "must be a finite number");
    return true;
}

bool ContentReader::String(const json& object, const char* key, const std::string& field, std::string& out) {
    const std::string path = field + "." + key;
    if (!object.contains(key)) return Fail(path, "is missing");
    if (!object[key].is_string() || object[key].get<std::string>().empty()) return Fail(path, "must be a non-empty text");
    out = object[key].get<std::string>();
    return true;
}

bool ContentReader::Vec3At(const json& object, const char* key, const std::string& field, Vec3& out, bool required) {
    if (!object.contains(key)) return required ? Fail(field + "." + key, "is missing") : true;
    float v[3];
    if (!Numbers(object[key], field + "." + key, v, 3)) return false;
    out = Vec3(v[0], v[1], v[2]);
    return true;
}

bool ContentReader::ColorAt(const json& object, const char* key, const std::string& field, Color& out, bool required) {
    if (!object.contains(key)) return required ? Fail(field + "." + key, "is missing") : true;
    float v[4];
    if (!Numbers(object[key], field + "." + key, v, 4)) return false;
    // 0 and 1 themselves pass; a single part of 1.2 refuses the whole colour and leaves out
    // untouched.
    for (float c : v)
        if (c < 0.f || c > 1.f) return Fail(field + "." + key, "must hold numbers from 0 to 1");
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

const json* ContentReader::List(const json& object, const char* key, const std::string& field) {
    // An empty field means the top of the document: the path is then "brushes", not ".brushes".
    const std::string path = field.empty() ? key : field + "." + key;
    if (!object.contains(key) || !object[key].is_array()) {
        Fail(path, "must be a list");
        return nullptr;
    }
    // Points into the caller's document, so it is valid only while that document lives unchanged.
    return &object[key];
}

std::optional<json> ContentReader::Load(const std::string& relative, std::string& fileName) {
    fileName = "content/" + relative;
    const auto path = ContentPaths::Find(relative);
    if (path.empty()) {
        Log::Error(fileName + " is missing; the file is not used.");
        return std::nullopt;
    }
    json document;
    if (!SceneJson::ReadDocument(path, document, fileName)) return std::nullopt;
    return document;
}
