#pragma once
#include "platform/math/math.h"
#include "game/boot/boot_layout.h"

// Where the store screen and the main menu's store button sit, in canvas
// units of the 1080 x 1920 reference (given from their corner or edge as in
// BootLayout). The middle of the screen is left open: the item on display
// stands there, in the world behind the screen.
namespace StoreLayout {

inline constexpr float kMargin = BootLayout::kMargin;

// The main menu's store button, under its settings button.
inline const Vec2 kStoreButtonSize{220.f, 110.f};
inline constexpr float kStoreButtonFromTop = kMargin + 110.f + 30.f;

// The screen's top bar: back on the left, the title in the middle; the
// coin counter of the main menu stays on the right.
inline const Vec2 kBackButtonSize{220.f, 110.f};
inline const Vec2 kTitleSize{300.f, 110.f};

// The category tabs under the top bar, with the highlight under the chosen one.
inline const Vec2 kTabSize{440.f, 120.f};
inline constexpr float kTabPitch = 470.f;
inline constexpr float kTabsFromTop = 200.f;
inline constexpr float kOutlineHeight = 10.f;

// The opaque bands over and under the window the item stands in.
inline constexpr float kTopBandHeight = 360.f;
inline constexpr float kBottomBandHeight = 720.f;

// Previous and next at the sides of the window, the lock badge under it.
inline const Vec2 kArrowSize{140.f, 140.f};
inline constexpr float kArrowsFromCentre = -180.f;  // downward: the window's middle lies above the screen's
inline const Vec2 kLockSize{300.f, 90.f};
inline constexpr float kLockFromBottom = 560.f;

// Buy and select share the place at the bottom.
inline const Vec2 kActionSize{520.f, 160.f};
inline constexpr float kActionFromBottom = 330.f;

// Script points (reference units, (0, 0) at the top-left).
inline const Vec2 kStoreButtonPoint{kMargin + kStoreButtonSize.x / 2.f, kStoreButtonFromTop + kStoreButtonSize.y / 2.f};
inline const Vec2 kBackButtonPoint{kMargin + kBackButtonSize.x / 2.f, kMargin + kBackButtonSize.y / 2.f};
inline const Vec2 kBrushTabPoint{540.f - kTabPitch / 2.f, kTabsFromTop + kTabSize.y / 2.f};
inline const Vec2 kTapeMachineTabPoint{540.f + kTabPitch / 2.f, kTabsFromTop + kTabSize.y / 2.f};
inline const Vec2 kPreviousPoint{kMargin + kArrowSize.x / 2.f, 960.f + kArrowsFromCentre};
inline const Vec2 kNextPoint{1080.f - kMargin - kArrowSize.x / 2.f, 960.f + kArrowsFromCentre};
inline const Vec2 kActionPoint{540.f, 1920.f - kActionFromBottom};

}  // namespace StoreLayout
