#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/store/json_result.h"

// Parses JSON text without throwing; the error gives the place and the cause.
JsonResult<nlohmann::json> ParseJson(std::string_view text);

// Writes JSON text without throwing: bytes that are not UTF-8 are replaced
// rather than aborting the whole save. `indent` < 0 writes one line.
std::string DumpJson(const nlohmann::json& json, int indent = -1);
