#pragma once
#include <string>
#include <variant>

enum class StoredKind { Int = 0, Float = 1, String = 2 };

const char* ToString(StoredKind kind);

// One key of the settings store with the one value it holds.
struct StoredValue {
    std::string key;
    std::variant<int, float, std::string> value;

    StoredKind kind() const { return static_cast<StoredKind>(value.index()); }
    bool operator==(const StoredValue&) const = default;
};
