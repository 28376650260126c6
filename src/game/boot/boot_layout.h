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

// The settings panel, centred.
inline const Vec2 kSettingsPanelSize{800.f, 700.f};

// A level-start screen's start button and its prompt above it, from
// the bottom of the screen.
inline const Vec2 kStartButtonSize{520.f, 160.f};
inline constexpr float kStartButtonFromBottom = 420.f;
inline constexpr float kTapToPlayFromBottom = 620.f;

// The loading screen's bar.
inline const Vec2 kLoadingBarSize{700.f, 48.f};
inline constexpr float kLoadingBarFromCentre = -300.f;

// The script point (reference units, (0, 0) at the top-left) of the start
// button a script taps.
inline const Vec2 kStartButtonPoint{540.f, 1920.f - kStartButtonFromBottom};

}  // namespace BootLayout
