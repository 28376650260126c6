#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/store/json_records.h"

// One content file (the shop, the store, the coin bale, a map) is read
// through its records' field lists and then checked whole: the first thing
// wrong is logged with the file's name and the field's path, and the file is
// used whole or not at all. The error ends with what becomes of the file
// ("the file is not used.", or for a map "the map is not used.").
namespace ContentFile {

// The document of content/<relative>, or empty (an error logged).
// `fileName` is set to the name errors give the file.
std::optional<nlohmann::json> Load(const std::string& relative, std::string& fileName);

// The record in `document`, or empty when a field is missing or of the
// wrong kind, or `check` (returning "field: what is wrong", empty when
// sound) refuses it.
template <JsonVisitable T, class CheckFn>
std::optional<T> Read(const nlohmann::json& document, const std::string& fileName, CheckFn check,
                      const std::string& consequence = "the file is not used.") {
    auto read = RecordFromJson<T>(document);
    const std::string error = read.ok ? check(read.value) : read.error;
    if (!error.empty()) {
        Log::Error(fileName + ": " + error + "; " + consequence);
        return std::nullopt;
    }
    return std::move(read.value);
}

// "zones[0]: missing field 'level'" as the rules name a field: "zones[0].level: missing".
void NameMissingFields(std::vector<std::string>& problems);

// As Read, but every fault is found, not only the first (which is the one
// logged): what cannot be read, each with its path (an entry of a kept list
// with a fault of its own is left out), then every rule `rules` (returning
// "field: what is wrong" for each) finds broken in what could be read.
// With `problems`, they are all listed there.
template <JsonVisitable T, class RulesFn>
std::optional<T> ReadListing(const nlohmann::json& document, const std::string& fileName, RulesFn rules,
                             const std::string& consequence, std::vector<std::string>* problems) {
    T record{};
    std::vector<std::string> found = RecordProblems(document, record);
    NameMissingFields(found);
    if (document.is_object())
        for (std::string& broken : rules(record)) found.push_back(std::move(broken));
    if (problems) *problems = found;
    if (!found.empty()) {
        Log::Error(fileName + ": " + found.front() + "; " + consequence);
        return std::nullopt;
    }
    return record;
}

// The field's path within a list: "stuffs[2].name".
inline std::string At(const std::string& list, size_t i, const std::string& member = {}) {
    return list + "[" + std::to_string(i) + "]" + (member.empty() ? "" : "." + member);
}

// A colour's parts are fractions from 0 to 1.
inline bool IsColor(const Color& c) {
    return c.r >= 0.f && c.r <= 1.f && c.g >= 0.f && c.g <= 1.f && c.b >= 0.f && c.b <= 1.f && c.a >= 0.f && c.a <= 1.f;
}
// "field: must hold numbers from 0 to 1".
std::string ColorProblem(const std::string& field);

}  // namespace ContentFile
