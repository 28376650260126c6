#pragma once
#include <span>
#include <string>
#include <vector>

#include "game/tool_rigs/stencil_shapes.h"
#include "game/tool_rigs/rig_layout.h"
#include "platform/math/math.h"
#include "platform/object/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/primitives.h"

class Brush;
class BrushController;
class Button;
class Canvas;
class Image;
class Paintter;
class Sprite;
class Stencil;
class StencilController;
class TapeCreator;
class TapeCurler;
class TapeMachineController;
class TapeTrimmer;
class Text;
namespace Gameplay {
class GameplayModeManager;
}

// What a scene built from the workbench's steps sets of its tools before
// they are made; the defaults are the workbench's own.
struct RigSetup {
    Vec2 toolMin = RigLayout::kToolMin;  // where the brush and the tape machine may go
    Vec2 toolMax = RigLayout::kToolMax;
    Vec3 tapeMachineStart = RigLayout::kTapeMachineStart;
    Vec3 brushStart = RigLayout::kBrushStart;
    Vec3 stencilStart = RigLayout::kStencilStart;
    bool ripButton = true;  // a level rips the tapes in a step of its own
    // The main camera and the input manager come with the bench; a level
    // gets them from the scene it is played in.
    bool ownServices = true;
    // The wall: its centre and size in world units, its texture's size and
    // start colour, and the part of the texture its face shows (u0, v0, u1,
    // v1; the whole texture unless a level says otherwise).
    Vec3 wallCenter = RigLayout::kWallCenter;
    Vec2 wallSize = RigLayout::kWallSize;
    int wallTexels = RigLayout::kWallTexels;
    Color wallColor = Color::White();
    Vec4 wallUv{0.f, 0.f, 1.f, 1.f};
    Vec3 cameraPosition = RigLayout::kCameraPosition;
    float cameraFieldOfView = RigLayout::kCameraFieldOfView;
    // The models the rigs start with, each a template carrying its settings
    // (a level starts with the store's free ones); none: the workbench's own
    // brush and dispenser.
    SceneObject* brushModel = nullptr;
    SceneObject* tapeMachineModel = nullptr;
    // How wide a strip the tape machine lays (a roll of wider tape masks a
    // wider stripe), and how large the stencils are pressed, against the
    // templates' own size.
    float tapeWidth = RigLayout::kTapeWidth;
    float stencilScale = 1.f;
};

// What the workbench builder's steps hand to each other while they make the
// scene. Everything is made under one inactive root and switched on at the
// end, so every component wakes with its scene values already set.
struct RigParts {
    RigSetup setup;
    SceneObject* root = nullptr;
    SceneObject* templates = nullptr;  // inactive: stencil, tape and node templates

    SceneObject* wall = nullptr;
    SceneObject* lines = nullptr;
    SceneObject* anchors = nullptr;

    Canvas* canvas = nullptr;
    Transform* toolMenu = nullptr;  // the menu strip and the items on it
    Image* brushLoadingBar = nullptr;
    Image* tapeLoadingBar = nullptr;
    Button* undoButton = nullptr;
    Button* doneButton = nullptr;
    Button* ripButton = nullptr;
    Text* feedbackLabel = nullptr;

    Brush* brush = nullptr;
    Paintter* paintter = nullptr;
    BrushController* brushController = nullptr;
    SceneObject* tapeMachine = nullptr;
    TapeCreator* tapeCreator = nullptr;
    TapeMachineController* tapeMachineController = nullptr;
    TapeCurler* tapeCurler = nullptr;
    TapeTrimmer* tapeTrimmer = nullptr;
    Stencil* stencil = nullptr;
    StencilController* stencilController = nullptr;
    std::vector<SceneObject*> stencilTemplates;
};

class AudioSource;

namespace ToolRigs {

// A material of the workbench's own, made once per engine and shared after.
Material* SharedMaterial(const std::string& name, const Color& color);
// A shape under parent with a material of that colour.
AudioSource* Sound(SceneObject* on, const char* clip, bool loop);
SceneObject* Shape(PrimitiveType type, const std::string& name, SceneObject* parent, const Vec3& localPosition,
                   const Vec3& localScale, const Color& color);

// The inactive root (named rootName) and its inactive template holder.
void Root(RigParts& parts, const char* rootName);
void Surroundings(RigParts& parts);  // camera, light, mask camera, input
// The paintable wall (the setup's size, place and texture) under parent.
SceneObject* PaintableWall(const RigSetup& setup, SceneObject* parent);
// The guide lines under parent (parts.lines), their anchor pairs under the
// lines (parts.anchors) and the anchors' manager under the root. Lines are
// named after names[i] where given, else "Line i".
void GuideLines(RigParts& parts, SceneObject* parent, std::span<const RigLayout::GuideLine> lines,
                std::span<const std::string> names = {});
void Wall(RigParts& parts);          // wall, guide lines, anchor pairs
void Menu(RigParts& parts);          // the canvas: tool menu, buttons, bars, label
void Brush(RigParts& parts);
void TapeMachine(RigParts& parts);
void Stencils(RigParts& parts);
void MenuItems(RigParts& parts);     // needs the stencil templates
// The sizes and the tape button, which every menu has whatever is owned.
void ToolButtons(RigParts& parts);
// The three brush sizes (S, M, L) under parent at the given centres.
void SizeButtons(Transform* parent, std::span<const Vec2, 3> centres);
// The tape button at its menu place under menu. It fires as the menu first
// shows; opensTaping says whether that firing turns taping on.
void TapeButton(Transform* menu, bool opensTaping);
// A menu button's picture and button; the item component goes on its object.
Image* ItemImage(const std::string& name, Transform* parent, Vec2 centre, const Color& color);
// The picture of a built-in stencil shape ("Star Stencil", "Circle Stencil",
// "Heart Stencil", "Flower Stencil").
Sprite* StencilPicture(const std::string& stencilName);
// The outline of a built-in stencil shape, fitting a circle of `radius`; a
// name it does not know gets the star's.
StencilShapes::Rim StencilShapeRim(const std::string& stencilName, float radius);
// Menu, Brush, TapeMachine, Stencils and MenuItems, in the order they need.
void Tools(RigParts& parts);
// The painting, taping and stencil modes over the tools, and their manager.
::Gameplay::GameplayModeManager* Modes(RigParts& parts);
void Gameplay(RigParts& parts);      // the modes, their manager and the session

}  // namespace ToolRigs
