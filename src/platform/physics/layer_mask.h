#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/object/reflection.h"

// A set of the 32 physics layers, one bit per layer; a scene value in
// components that cast rays or look for colliders. Layer names come from a
// small table the game can extend with RegisterLayer.
struct LayerMask {
    static constexpr uint32_t kAll = 0xFFFFFFFFu;
    static constexpr int kLayerCount = 32;

    uint32_t value = 0;
    RECORD_FIELDS(value)

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u; }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string LayerToName(int layer);
    // Unknown names are logged and left out.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... N>
    static uint32_t GetMask(const N&... names) {
        return GetMask({std::string_view(names)...});
    }
    // Names a layer (0..31); false (and a logged error) for a bad index,
    // an empty name or a name another layer already has.
    static bool RegisterLayer(int layer, std::string_view name);
};
