/*
 * Converts between JSON text and a parsed tree, turning the parser's exceptions into a failed
 * result, so callers test `ok` instead of catching.
 */
#include "platform/store/json_text.h"

JsonResult<nlohmann::json> ParseJson(std::string_view text) {
    try {
        return JsonResult<nlohmann::json>::Success(nlohmann::json::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::exception& e) {
        return JsonResult<nlohmann::json>::Failure(std::string("malformed JSON: ") + e.what());
    }
}

std::string DumpJson(const nlohmann::json& json, int indent) {
    return json.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}
