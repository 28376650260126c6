#pragma once
#include "game/boot/boot_layout.h"
#include "platform/math/math.h"

// Where every level puts its screens and its owned items, in canvas units.
namespace LevelLayout {

// The level's coin display sits under the loop's coin area, in the top-right
// corner, from the corner of the canvas.
inline const Vec2 kMoneyUiFromCorner{-BootLayout::kMargin, -(2.f * BootLayout::kMargin + BootLayout::kCoinAreaSize.y)};
inline const Vec2 kMoneyUiSize = BootLayout::kCoinAreaSize;
// The reference picture in the menu, right of the done button and above the
// tape button (from the menu area's centre): this wide, and as tall as the
// wall it shows is for its width.
inline const Vec2 kLevelImageCentre{420.f, -748.f};
inline constexpr float kLevelImageWidth = 80.f;

// The owned colours and stencils fill rows of the tool menu from its left
// edge, where the fixed colours and stencils of the workbench sit.
inline const Vec2 kColorRowLeft{-510.f, -870.f};
inline const Vec2 kStencilRowLeft{-510.f, -750.f};
inline constexpr float kItemSpacing = 20.f;

}  // namespace LevelLayout
