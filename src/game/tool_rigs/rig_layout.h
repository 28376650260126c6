#pragma once
#include "platform/math/math.h"

// Where the workbench puts things, in world units and canvas units. The
// camera looks down +Z at a wall in the plane z = 0; the wall fills the
// portrait screen above the tool menu, and its texture runs from uv (0, 0)
// at its bottom-left corner to (1, 1) at its top-right as the player sees it.
namespace RigLayout {

inline const Vec3 kCameraPosition{0.f, 0.f, -10.f};
inline constexpr float kCameraFieldOfView = 50.f;

inline const Vec3 kWallCenter{0.f, 0.65f, 0.f};
inline const Vec2 kWallSize{5.f, 7.5f};
inline constexpr int kWallTexels = 512;

// Tools move in planes just in front of the wall.
inline constexpr float kBrushPlaneZ = -0.02f;
inline constexpr float kTapePlaneZ = -0.01f;
inline constexpr float kStencilPlaneZ = -0.02f;

// The guide lines, each with the anchor pair at its ends.
struct GuideLine {
    Vec2 from, to;
};
inline const GuideLine kLines[2] = {{{-1.8f, 2.4f}, {1.8f, 2.4f}}, {{-1.8f, -0.8f}, {1.8f, -0.8f}}};
inline constexpr float kLineThickness = 0.06f;
inline constexpr float kTapeWidth = 0.2f;

// The tape machine waits at the start of the first line; the brush in the middle.
inline const Vec3 kTapeMachineStart{-1.8f, 2.4f, kTapePlaneZ};
inline const Vec3 kBrushStart{0.f, 0.65f, kBrushPlaneZ};
inline const Vec3 kStencilStart{0.f, 0.65f, kStencilPlaneZ};
// Every tool stays on the wall.
inline const Vec2 kToolMin{-2.3f, -2.9f};
inline const Vec2 kToolMax{2.3f, 4.2f};

// Tool menu rows, canvas units from the canvas centre (y up).
inline constexpr float kMenuRowTools = -870.f;
inline constexpr float kMenuRowStencils = -750.f;
inline constexpr float kButtonSize = 100.f;
inline const Vec2 kMenuColors[4] = {{-460.f, kMenuRowTools}, {-340.f, kMenuRowTools}, {-220.f, kMenuRowTools},
                                    {-100.f, kMenuRowTools}};
inline const Vec2 kMenuSizes[3] = {{40.f, kMenuRowTools}, {150.f, kMenuRowTools}, {260.f, kMenuRowTools}};
inline const Vec2 kMenuTape{420.f, kMenuRowTools};
inline const Vec2 kMenuStencils[2] = {{-460.f, kMenuRowStencils}, {-340.f, kMenuRowStencils}};
inline const Vec2 kMenuUndo{100.f, kMenuRowStencils};
inline const Vec2 kMenuDone{260.f, kMenuRowStencils};
inline const Vec2 kMenuRip{420.f, kMenuRowStencils};
// The tools' start timers, just above the menu, where a finger on the wall
// does not hide them and the top bar of the loop's menus does not either.
inline const Vec2 kBrushLoadingBar{0.f, -560.f};
inline const Vec2 kTapeLoadingBar{0.f, -610.f};

// The feedback message's band, from the top of the canvas: under the top
// bar (it ends 150 down) with room to float 50 up, left of the reference
// picture (from 340 down on the right).
inline const Vec2 kFeedbackBandSize{680.f, 120.f};
inline constexpr float kFeedbackBandFromTop = 210.f;

// Script points (canvas units of the 1080 x 1920 reference, (0, 0) top-left)
// of a point given from the canvas centre.
inline Vec2 ScriptPoint(Vec2 fromCentre) { return {540.f + fromCentre.x, 960.f - fromCentre.y}; }

// The canvas keeps the reference's width; the menu area stands on the
// screen's bottom edge, the reference's size.
inline const Vec2 kReferenceCanvas{1080.f, 1920.f};
// The script point of a menu point (given from the menu area's centre) on a
// screen of width x height pixels: where the layout puts it there. On the
// reference screen it is ScriptPoint.
inline Vec2 MenuScriptPoint(Vec2 fromCentre, float width, float height) {
    const float scale = width / kReferenceCanvas.x;
    const Vec2 pixels{width * 0.5f + fromCentre.x * scale, (kReferenceCanvas.y * 0.5f + fromCentre.y) * scale};
    return {pixels.x * kReferenceCanvas.x / width, kReferenceCanvas.y - pixels.y * kReferenceCanvas.y / height};
}

}  // namespace RigLayout
