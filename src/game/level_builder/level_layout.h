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

// The tool menu is a tab bar over one row of items: the tabs along the
// strip's top edge, left of the undo and done buttons; the chosen tab's row
// in a window left of the tape button, scrolled sideways when it holds more
// than the window shows.
inline const Vec2 kTabBarCentre{-255.f, -726.f};
inline const Vec2 kTabBarSize{530.f, 70.f};
inline const Vec2 kTabSize{170.f, 64.f};
inline constexpr float kTabSpacing = 10.f;
// How far the chosen tab stands above the others.
inline constexpr float kTabRaise = 14.f;
inline constexpr float kItemRowY = -870.f;  // the items' centres
inline constexpr float kItemWindowX = -110.f;
inline constexpr float kItemWindowWidth = 820.f;
inline constexpr float kItemWindowBelowRow = 55.f;  // the window's bottom, under the row's centre
inline constexpr float kItemWindowTop = -660.f;      // the strip's top edge
inline constexpr float kItemSpacing = 20.f;

// The tutorial hand's instruction line, over the wall just above the tools'
// start timers; the hand's home (where it shows drags and presses) is the
// middle of the wall.
inline const Vec2 kHandTextCentre{0.f, -470.f};
inline const Vec2 kHandTextSize{980.f, 90.f};
inline const Vec2 kHandHome{0.f, 0.f};

}  // namespace LevelLayout
