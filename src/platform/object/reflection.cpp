#include "platform/object/reflection.h"

#include <cctype>
#include <cstdio>

namespace reflection {

std::vector<std::string> SplitNames(const char* list) {
    std::vector<std::string> names;
    std::string current;
    for (const char* p = list;; ++p) {
        if (*p == ',' || *p == '\0') {
            size_t b = current.find_first_not_of(" \t\n");
            size_t e = current.find_last_not_of(" \t\n");
            names.push_back(b == std::string::npos ? std::string() : current.substr(b, e - b + 1));
            current.clear();
            if (*p == '\0') break;
        } else {
            current += *p;
        }
    }
    return names;
}

bool LoadNumber(const nlohmann::json& j, double& out, std::string& error) {
    if (j.is_boolean()) { out = j.get<bool>() ? 1 : 0; return true; }
    if (!j.is_number()) { error = "expected a number"; return false; }
    out = j.get<double>();
    return true;
}

bool LoadFloats(const nlohmann::json& j, float* out, int count, std::string& error) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) {
        error = "expected a list of " + std::to_string(count) + " numbers";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!j[i].is_number()) { error = "expected a list of numbers"; return false; }
        out[i] = j[i].get<float>();
    }
    return true;
}

bool LoadColor(const nlohmann::json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = false;
        if (s.size() == 7 && s[0] == '#') ok = std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b) == 3;
        if (s.size() == 9 && s[0] == '#') ok = std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        if (!ok) { error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\""; return false; }
        out = Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
        return true;
    }
    if (j.is_array() && j.size() == 3) {
        float v[3];
        if (!LoadFloats(j, v, 3, error)) return false;
        out = Color(v[0], v[1], v[2], 1.f);
        return true;
    }
    return LoadFloats(j, &out.r, 4, error);
}

bool LoadQuat(const nlohmann::json& j, Quat& out, std::string& error) {
    if (j.is_array() && j.size() == 3) {
        Vec3 e;
        if (!LoadFloats(j, &e.x, 3, error)) return false;
        out = math::Euler(e);
        return true;
    }
    float v[4];
    if (!LoadFloats(j, v, 4, error)) {
        error = "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]";
        return false;
    }
    out = Quat(v[3], v[0], v[1], v[2]);
    return true;
}

namespace {

struct Entry {
    std::string name;
    void* field;
    const FieldOps* ops;
};

struct Collect : FieldVisitor {
    std::vector<Entry> entries;
    void Field(std::string_view name, void* field, const FieldOps& ops) override {
        entries.push_back({std::string(name), field, &ops});
    }
};

}  // namespace

void CopyRecord(void* dst, void* src, void (*visit)(void*, FieldVisitor&), const RefRemap& remap) {
    Collect d, s;
    visit(dst, d);
    visit(src, s);
    for (size_t i = 0; i < d.entries.size() && i < s.entries.size(); ++i)
        d.entries[i].ops->copy(d.entries[i].field, s.entries[i].field, remap);
}

bool LoadRecord(void* dst, void (*visit)(void*, FieldVisitor&), const nlohmann::json& j, const RefResolver& r,
                std::string& error) {
    if (!j.is_object()) { error = "expected an object"; return false; }
    Collect d;
    visit(dst, d);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (auto& e : d.entries) {
            if (e.name != it.key()) continue;
            known = true;
            if (!e.ops->load(e.field, it.value(), r, error)) {
                error = it.key() + ": " + error;
                return false;
            }
        }
        if (!known) { error = it.key() + ": no such field"; return false; }
    }
    return true;
}

nlohmann::json DumpRecord(void* src, void (*visit)(void*, FieldVisitor&)) {
    Collect s;
    visit(src, s);
    nlohmann::json out = nlohmann::json::object();
    for (auto& e : s.entries) out[e.name] = e.ops->dump(e.field);
    return out;
}

}  // namespace reflection
