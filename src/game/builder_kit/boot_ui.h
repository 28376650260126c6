#pragma once
#include <string>

#include "platform/math/math.h"

class Button;
class Image;
class Text;
class Transform;
class SceneObject;

// Small builders for the first scene's screens. Every element is a rect
// transform under `parent`; `anchor` is both its anchor and its pivot, so a
// position is the offset of that corner (or edge, or centre) from the same
// point of the parent.
namespace BootUi {

SceneObject* Element(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size);
// An element that fills its parent.
SceneObject* Stretch(const std::string& name, Transform* parent);
Image* Panel(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, const Color& color);
Text* Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, const std::string& text,
            int fontSize, const Color& color);
// A label that fills its parent.
Text* Caption(const std::string& name, Transform* parent, const std::string& text, int fontSize, const Color& color);
// A button whose caption (white, 48 unless given) fills it.
Button* TextButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                   const std::string& caption, const Color& color, int captionSize = 48,
                   const Color& captionColor = Color(1.f, 1.f, 1.f, 1.f));

// Anchors.
inline constexpr Vec2 kTopLeft{0.f, 1.f};
inline constexpr Vec2 kTopCentre{0.5f, 1.f};
inline constexpr Vec2 kTopRight{1.f, 1.f};
// The rounded display face of titles, buttons and messages.
inline constexpr const char* kDisplayFont = "Comfortaa";
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kBottomCentre{0.5f, 0.f};

}  // namespace BootUi
