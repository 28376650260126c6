#pragma once
#include <cstdint>
#include <string_view>

class Transform;

// The stencils' 3D buttons are picked on the frame the finger lifts: a ray
// from the main camera through the pointer, as far as it goes, against the
// buttons' layers only (the wall and the tools never get in the way).
namespace StencilButtons {

inline constexpr std::string_view kApplyButton = "Apply Button";
inline constexpr std::string_view kCancelButton = "Cancel Button";

// The object hit under the pointer, or null (no camera, nothing hit).
Transform* PickUnderPointer(uint32_t layerMask);

// Takes a stencil off the surface now: it stops masking and stops counting as
// a child of its holder at once, and is deleted at the end of the frame.
void Remove(Transform* stencil);

}  // namespace StencilButtons
