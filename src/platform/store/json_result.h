#pragma once
#include <string>
#include <utility>

// The outcome of reading or writing JSON: a value, or an error that names
// where the text went wrong ("datas[1].color: missing field 'r'").
template <class T>
struct JsonResult {
    bool ok = false;
    T value{};
    std::string error;

    static JsonResult Success(T value) { return JsonResult{true, std::move(value), {}}; }
    static JsonResult Failure(std::string error) { return JsonResult{false, T{}, std::move(error)}; }
    explicit operator bool() const { return ok; }
};
