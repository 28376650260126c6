/*
 * Translates between layer names and bit positions through one table of 32 strings, where an empty
 * string means an unnamed layer. NameToLayer is the shared lookup: GetMask builds its bits from it
 * and RegisterLayer uses it to keep each name on a single layer. Registered names are seen by
 * later lookups only, so masks already built do not change.
 */
#include "platform/physics/layer_mask.h"

#include <array>

#include "platform/log/log.h"

namespace {

// The layers the game's scenes use; the table is shared by every engine
// like the project settings it stands for.
std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    // Filled on first use, so the table is ready however early a caller asks.
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Wall";
        n[9] = "Tape";
        n[10] = "Line";
        n[11] = "Stencil";
        n[12] = "Brush";
        n[13] = "Ground";
        n[14] = "Player";
        n[15] = "Paintable";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed slot, layer 3.
    if (name.empty()) return -1;
    auto& names = LayerNames();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    return LayerNames()[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("LayerMask: no layer is named \"" + std::string(name) + "\".");
            continue;
        }
        // "Default" and "Water" give bits 0 and 4, so the mask is 17.
        mask |= 1u << layer;
    }
    return mask;
}

bool LayerMask::RegisterLayer(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0..31.");
        return false;
    }
    if (name.empty()) {
        Log::Error("LayerMask: a layer needs a name.");
        return false;
    }
    int existing = NameToLayer(name);
    // Giving a layer the name it already has passes; a new name replaces the layer's old one.
    if (existing >= 0 && existing != layer) {
        Log::Error("LayerMask: \"" + std::string(name) + "\" already names layer " + std::to_string(existing) + ".");
        return false;
    }
    LayerNames()[layer] = std::string(name);
    return true;
}
