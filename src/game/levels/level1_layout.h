#pragma once
#include "platform/math/math.h"
#include "game/boot/boot_layout.h"
#include "game/workbench/workbench_layout.h"

// Where the first level puts its guide lines, in world units on the
// workbench's wall. The level is scored on the wall's top-left 170 x 170
// texels, so both lines run through that block: it spans x from the wall's
// left edge to 170 / 512 of its width, and y from 342 / 512 of its height
// to its top.
namespace Level1Layout {

namespace W = WorkbenchLayout;

inline constexpr int kBlockTexels = 170;
inline constexpr int kBlockFirstRow = W::kWallTexels - kBlockTexels;  // rows counted from the bottom

inline const Vec2 kWallMin = Vec2(W::kWallCenter) - W::kWallSize * 0.5f;
inline const Vec2 kWallMax = Vec2(W::kWallCenter) + W::kWallSize * 0.5f;
inline const Vec2 kBlockMin{kWallMin.x, kWallMin.y + W::kWallSize.y * kBlockFirstRow / W::kWallTexels};
inline const Vec2 kBlockMax{kWallMin.x + W::kWallSize.x * kBlockTexels / W::kWallTexels, kWallMax.y};
inline const Vec2 kBlockCentre = (kBlockMin + kBlockMax) * 0.5f;

// Two lines a third and two thirds of the way down the block, from the
// wall's left edge to a little past the block's right edge, so each strip
// crosses the whole block.
inline const W::GuideLine kLines[2] = {{{-2.35f, 3.55f}, {-0.5f, 3.55f}}, {{-2.35f, 2.75f}, {-0.5f, 2.75f}}};

// Tools may reach the wall's edges here, so a strip can start at the left edge.
inline const Vec2 kToolMin{kWallMin.x + 0.1f, -2.9f};
inline const Vec2 kToolMax{2.3f, kWallMax.y - 0.1f};

inline constexpr int kEarning = 250;

// The level's coin display sits under the loop's coin area, in the top-right
// corner, from the corner of the canvas.
inline const Vec2 kMoneyUiFromCorner{-BootLayout::kMargin, -(2.f * BootLayout::kMargin + BootLayout::kCoinAreaSize.y)};
inline const Vec2 kMoneyUiSize = BootLayout::kCoinAreaSize;
// The reference picture under the coin display.
inline const Vec2 kLevelImageSize{220.f, 220.f};
inline const Vec2 kLevelImageFromCorner{-BootLayout::kMargin, kMoneyUiFromCorner.y - kMoneyUiSize.y - BootLayout::kMargin};

}  // namespace Level1Layout
