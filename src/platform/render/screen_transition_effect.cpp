/*
 * Decides which noise cells of the screen are covered by comparing a fixed per-cell threshold with
 * the current factor. Covers maps a pixel to its cell, Threshold hashes that cell, and
 * CoveredFraction asks Covers once per cell. Because the threshold depends on the cell alone, a
 * cell once covered stays covered while the factor rises.
 */
#include "platform/render/screen_transition_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/object/component_registry.h"
#include "platform/scene/find.h"

REGISTER_COMPONENT(ScreenTransitionEffect);

void ScreenTransitionEffect::SetFactor(float f) { effectFactor = math::Clamp01(f); }

float ScreenTransitionEffect::Threshold(int cellX, int cellY) {
    // Integer hash of the cell: stable, and spread evenly over 0..1.
    uint32_t h = static_cast<uint32_t>(cellX) * 73856093u ^ static_cast<uint32_t>(cellY) * 19349663u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // Keeping 24 bits lets a float hold the value exactly, so the largest result is 16777215 /
    // 16777216, still below 1. Cell (0, 0) hashes to 0 and is the first to be covered.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

bool ScreenTransitionEffect::Covers(float x, float y) const {
    // Clamped again because effectFactor is public and can be set without SetFactor.
    float f = math::Clamp01(effectFactor);
    if (f <= 0.f) return false;
    if (f >= 1.f) return true;
    float cell = std::max(cellSize, 1.f);
    // Floor keeps cells equal in size across zero: with 24-pixel cells, x = -1 falls in cell -1,
    // where a plain cast would put it in cell 0.
    return Threshold(static_cast<int>(std::floor(x / cell)), static_cast<int>(std::floor(y / cell))) < f;
}

float ScreenTransitionEffect::CoveredFraction(int width, int height) const {
    float cell = std::max(cellSize, 1.f);
    // A partial cell at the edge counts as a whole one: width 100 with 24-pixel cells gives 5
    // columns, the last sampled at 108. At least one cell keeps the division below valid for an
    // empty screen.
    int cx = std::max(1, static_cast<int>(std::ceil(width / cell)));
    int cy = std::max(1, static_cast<int>(std::ceil(height / cell)));
    int covered = 0;
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i)
            if (Covers((i + 0.5f) * cell, (j + 0.5f) * cell)) ++covered;
    return static_cast<float>(covered) / (cx * cy);
}

ScreenTransitionEffect* ScreenTransitionEffect::Active() {
    return FindObjectOfType<ScreenTransitionEffect>();
}
