/*
 * Does the parts of field reflection that need no knowledge of the field's C++ type: splitting the
 * names, reading numbers, colours and rotations from JSON, and walking records. Records are
 * visited into a FieldList, whose entries carry the functions that copy, load or dump each field.
 * Loaders return false with a message in error, and the callers put the field name or index in
 * front of it.
 */
#include "platform/object/reflection.h"

#include <cctype>
#include <cstdio>

#include "platform/math/html_color.h"

namespace reflection {

std::vector<std::string> SplitNames(const char* list) {
    std::vector<std::string> names;
    std::string current;
    for (const char* p = list;; ++p) {
        // The terminator counts as a comma, so the last name is stored before the loop ends:
        // "_period, _light" gives "_period" and "_light".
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

std::string ShortNumber(double v) {
    char text[32];
    // Ten significant digits at most, without trailing zeros: 0.5 prints as "0.5".
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

bool LoadNumber(const nlohmann::json& j, double& out, std::string& error) {
    // Booleans are not numbers to the JSON library, so they are taken first; true loads into an
    // integer field as 1.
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
        // Checked as a double, before narrowing to float. A 1e39 in third place fails with "[2]:
        // the number 1e+39 is out of range" and the limits; the two floats before it are already
        // written.
        if (!InRange<float>(j[i].get<double>(), error)) {
            error = "[" + std::to_string(i) + "]: " + error;
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

bool LoadColor(const nlohmann::json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        // Content files write colours in hex only; names are for rich text.
        const std::string& s = j.get_ref<const std::string&>();
        // The '#' test comes first so that a colour name never reaches the parser.
        if (s.empty() || s[0] != '#' || !ParseHtmlColor(s, out)) {
            error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        return true;
    }
    // Three numbers leave out alpha, which becomes 1.
    if (j.is_array() && j.size() == 3) {
        float v[3];
        if (!LoadFloats(j, v, 3, error)) return false;
        out = Color(v[0], v[1], v[2], 1.f);
        return true;
    }
    // Writes four floats in a row starting at r, so Color must keep r, g, b and a adjacent and in
    // that order.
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
        // Replaces the message from LoadFloats, which would mention only the four-number form.
        error = "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]";
        return false;
    }
    // Content lists w last but the constructor takes it first: [0, 0, 0, 1] becomes Quat(1, 0, 0,
    // 0).
    out = Quat(v[3], v[0], v[1], v[2]);
    return true;
}

void CopyRecord(void* dst, void* src, void (*visit)(void*, FieldVisitor&), const RefRemap& remap) {
    FieldList d, s;
    visit(dst, d);
    visit(src, s);
    d.CopyFrom(s, remap);
}

bool LoadRecord(void* dst, void (*visit)(void*, FieldVisitor&), const nlohmann::json& j, const RefResolver& r,
                std::string& error) {
    if (!j.is_object()) { error = "expected an object"; return false; }
    FieldList d;
    visit(dst, d);
    // Driven by the keys in the JSON, so a field left out keeps its present value and an unknown
    // key is an error.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (auto& e : d.entries) {
            if (e.name != it.key()) continue;
            known = true;
            if (!e.ops->load(e.field, it.value(), r, error)) {
                // Each level adds its own prefix, so a bad x in the second record of a list reads
                // "items: [1]: x: expected a number".
                error = it.key() + ": " + error;
                return false;
            }
        }
        if (!known) { error = it.key() + ": no such field"; return false; }
    }
    return true;
}

nlohmann::json DumpRecord(void* src, void (*visit)(void*, FieldVisitor&)) {
    FieldList s;
    visit(src, s);
    // Starts as an object so that a record without fields dumps as {} rather than null.
    nlohmann::json out = nlohmann::json::object();
    for (auto& e : s.entries) out[e.name] = e.ops->dump(e.field);
    return out;
}

}  // namespace reflection

FieldList::Entry* FieldList::Find(std::string_view name) {
    for (auto& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

void FieldList::CopyFrom(const FieldList& from, const RefRemap& remap) const {
    // Fields pair up by position, not by name, and copy casts untyped pointers; both lists must
    // therefore come from the same type.
    for (size_t i = 0; i < entries.size() && i < from.entries.size(); ++i)
        entries[i].ops->copy(entries[i].field, from.entries[i].field, remap);
}
