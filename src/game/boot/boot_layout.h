#pragma once
#include "platform/math/math.h"

// Where the first scene puts its screens, in canvas units of the 1080 x 1920
// reference. Corner elements are given from their corner (x inward, y
// downward from the top or upward from the bottom); panels from the centre.
namespace BootLayout {

inline constexpr float kMargin = 40.f;

// Top bar of every menu.
inline const Vec2 kCoinAreaSize{320.f, 110.f};
// The level label's pill, clear of the settings button and the coins.
inline const Vec2 kLevelPillSize{330.f, 110.f};
inline const Vec2 kSettingsButtonSize{110.f, 110.f};

// The end panels, centred, and the button row at their bottom.
inline const Vec2 kPanelSize{900.f, 800.f};
inline const Vec2 kPanelButtonSize{520.f, 150.f};
inline constexpr float kPanelButtonFromBottom = 120.f;
// The level-complete row on the win panel (box 3, the level just won, in
// the middle) and the fail panel's hint, above the panel's centre.
inline constexpr float kLevelRowFromCentre = 20.f;
inline constexpr float kLevelBoxPitch = 120.f;
inline const Vec2 kLevelBoxSize{100.f, 100.f};

// The settings panel, centred.
inline const Vec2 kSettingsPanelSize{800.f, 700.f};

// A level-start screen's start button and its prompt above it, from
// the bottom of the screen.
inline const Vec2 kStartButtonSize{520.f, 160.f};
inline constexpr float kStartButtonFromBottom = 420.f;
inline constexpr float kTapToPlayFromBottom = 620.f;

// A level-start screen's shop button, under its start button (from the
// bottom of the screen, where nothing of the loop's menus stands).
inline const Vec2 kShopButtonSize{320.f, 110.f};
inline constexpr float kShopButtonFromBottom = 170.f;

// The loading screen's bar.
inline const Vec2 kLoadingBarSize{700.f, 48.f};
inline constexpr float kLoadingBarFromCentre = -300.f;

// The script point (reference units, (0, 0) at the top-left) of the start
// button a script taps.
inline const Vec2 kStartButtonPoint{540.f, 1920.f - kStartButtonFromBottom};
// The script point of a level-start screen's shop button.
inline const Vec2 kShopButtonPoint{540.f, 1920.f - kShopButtonFromBottom - kShopButtonSize.y / 2.f};
// The script point of the end panels' button: the win panel's next and the
// fail panel's restart.
inline const Vec2 kPanelButtonPoint{540.f, 960.f + kPanelSize.y / 2.f - kPanelButtonFromBottom};

}  // namespace BootLayout
