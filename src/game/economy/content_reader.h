#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/math.h"

// Reads the fields of one economy content file, logging the first thing
// wrong with it with the file's name and the field's path; a file is used
// whole or not at all. The error ends with what becomes of the file
// ("the file is not used.", or for a map "the map is not used.").
class ContentReader {
public:
    explicit ContentReader(std::string fileName, std::string consequence = "the file is not used.")
        : _file(std::move(fileName)), _consequence(std::move(consequence)) {}

    bool Fail(const std::string& field, const std::string& problem);
    bool ok() const { return _ok; }
    // Every failure so far as "field: problem"; only the first is logged.
    const std::vector<std::string>& problems() const { return _problems; }
    const std::string& file() const { return _file; }

    bool Int(const nlohmann::json& object, const char* key, const std::string& field, int& out, bool required = true);
    bool Float(const nlohmann::json& object, const char* key, const std::string& field, float& out,
               bool required = true);
    bool String(const nlohmann::json& object, const char* key, const std::string& field, std::string& out);
    bool Vec3At(const nlohmann::json& object, const char* key, const std::string& field, Vec3& out,
                bool required = false);
    bool ColorAt(const nlohmann::json& object, const char* key, const std::string& field, Color& out,
                 bool required = false);
    // count numbers that each fit a float, else a failure naming field.
    bool Numbers(const nlohmann::json& value, const std::string& field, float* out, size_t count);
    // A list under key; null (and a failure) when it is missing or not a list.
    const nlohmann::json* List(const nlohmann::json& object, const char* key, const std::string& field);

    // The document of content/<relative>, or empty (an error logged).
    static std::optional<nlohmann::json> Load(const std::string& relative, std::string& fileName);

private:
    std::string _file;
    std::string _consequence;
    bool _ok = true;
    std::vector<std::string> _problems;
};
