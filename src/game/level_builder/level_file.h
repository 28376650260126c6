#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/math.h"

// One level as data: content/levels/<name>.json. Points are world units on
// the wall's plane (z = 0, the camera looking down +Z), colours are
// [r, g, b, a] from 0 to 1. Every field is read through the records' field
// lists below, so a mistake is reported with its path ("lines[1].from").
namespace LevelFile {

using Vec2f = std::array<float, 2>;
using Vec3f = std::array<float, 3>;
using Rgba = std::array<float, 4>;

inline Vec2 ToVec2(const Vec2f& v) { return {v[0], v[1]}; }
inline Vec3 ToVec3(const Vec3f& v) { return {v[0], v[1], v[2]}; }
inline Color ToColor(const Rgba& c) { return Color(c[0], c[1], c[2], c[3]); }
inline Vec4 ToVec4(const Rgba& v) { return {v[0], v[1], v[2], v[3]}; }

// A piece of the room: furniture or the extra wall.
struct Shape {
    std::string name;
    std::string shape = "cube";  // cube, sphere, cylinder, quad; for furniture also floorLamp, plant
    Vec3f position{0.f, 0.f, 0.f};
    Vec3f scale{1.f, 1.f, 1.f};
    Rgba color{1.f, 1.f, 1.f, 1.f};
    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.OptionalField("shape", shape);
        v.Field("position", position);
        v.Field("scale", scale);
        v.OptionalField("color", color);
    }
};

struct Wall {
    Vec2f center{0.f, 0.f};
    Vec2f size{0.f, 0.f};
    int texels = 512;
    Rgba baseColor{1.f, 1.f, 1.f, 1.f};
    // The part of the texture the wall's face shows, [u0, v0, u1, v1].
    Rgba uv{0.f, 0.f, 1.f, 1.f};
    std::vector<Shape> furniture;
    Shape extraWall;
    template <class V>
    void Visit(V& v) {
        v.Field("center", center);
        v.Field("size", size);
        v.OptionalField("texels", texels);
        v.OptionalField("baseColor", baseColor);
        v.OptionalField("uv", uv);
        v.OptionalField("furniture", furniture);
        v.Field("extraWall", extraWall);
    }
};

// A guide line to tape along; its anchor pair sits at its two ends.
struct Line {
    std::string name;
    Vec2f from{0.f, 0.f};
    Vec2f to{0.f, 0.f};
    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("from", from);
        v.Field("to", to);
    }
};

// A paint probe and the owned colour (an item's name) it expects there.
struct Probe {
    std::string name;
    Vec2f at{0.f, 0.f};
    std::string color;
    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("at", at);
        v.Field("color", color);
    }
};

// Where the level's picture has a stencil pressed (a stencil item's name).
struct StencilSpot {
    std::string name;
    std::string stencil;
    Vec2f at{0.f, 0.f};
    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("stencil", stencil);
        v.Field("at", at);
    }
};

// An item the level knows: a colour, or a stencil of one of the built-in
// shapes ("Star", "Circle", "Heart", "Flower").
struct Item {
    std::string kind;  // "color" or "stencil"
    std::string name;
    Rgba color{1.f, 1.f, 1.f, 1.f};
    std::string shape;
    template <class V>
    void Visit(V& v) {
        v.Field("kind", kind);
        v.Field("name", name);
        v.OptionalField("color", color);
        v.OptionalField("shape", shape);
    }
};

struct Camera {
    static constexpr float kMinFieldOfView = 10.f;
    static constexpr float kMaxFieldOfView = 120.f;
    Vec3f position{0.f, 0.f, -10.f};
    float fieldOfView = 50.f;
    template <class V>
    void Visit(V& v) {
        v.Field("position", position);
        v.Field("fieldOfView", fieldOfView);
    }
};

// One move of a perfect play, in order:
//   {"move": "tape", "line": L}                     a strip along guide line L
//   {"move": "pick", "color": C, "size": S/M/L}     a colour and a brush size
//   {"move": "fill", "at": [x, y], "hold": s}       lower the brush there and hold
//   {"move": "stencil", "spot": P}                  press the spot's stencil there
//   {"move": "stroke", "path": [[x, y], ...]}       lower the brush at the first
//                                                   point and drag it through the
//                                                   others without lifting
struct Move {
    std::string move;
    std::string line;
    std::string color;
    std::string size;
    std::string spot;
    Vec2f at{0.f, 0.f};
    float hold = 0.f;
    std::vector<Vec2f> path;
    template <class V>
    void Visit(V& v) {
        v.Field("move", move);
        v.OptionalField("line", line);
        v.OptionalField("color", color);
        v.OptionalField("size", size);
        v.OptionalField("spot", spot);
        v.OptionalField("at", at);
        v.OptionalField("hold", hold);
        v.OptionalField("path", path);
    }
};

struct Level {
    std::string name;
    // What the map's zone and the level's popup call it ("Pinstripes").
    std::string title;
    int earning = 0;
    std::string reference;  // the reference picture, relative to content/
    Wall wall;
    std::vector<Line> lines;
    std::vector<Probe> probes;
    std::vector<StencilSpot> stencilSpots;
    std::vector<Item> items;
    std::vector<std::string> requiredItems;
    std::vector<std::string> defaultItems;
    Camera camera;
    Vec2f toolMin{0.f, 0.f};
    Vec2f toolMax{0.f, 0.f};
    // The width of the level's tape (world units) and the size its stencils
    // are pressed at, against their own 1.2 across.
    float tapeWidth = 0.2f;
    float stencilScale = 1.f;
    std::vector<Move> solution;

    // Filled by Load, not read: the file it came from.
    std::string file;

    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.OptionalField("title", title);
        v.Field("earning", earning);
        v.Field("reference", reference);
        v.Field("wall", wall);
        v.Field("lines", lines);
        v.OptionalField("probes", probes);
        v.OptionalField("stencilSpots", stencilSpots);
        v.Field("items", items);
        v.OptionalField("requiredItems", requiredItems);
        v.OptionalField("defaultItems", defaultItems);
        v.Field("camera", camera);
        v.Field("toolMin", toolMin);
        v.Field("toolMax", toolMax);
        v.OptionalField("tapeWidth", tapeWidth);
        v.OptionalField("stencilScale", stencilScale);
        v.Field("solution", solution);
    }

    const Item* FindItem(const std::string& itemName) const;
    const Line* FindLine(const std::string& lineName) const;
    const StencilSpot* FindSpot(const std::string& spotName) const;
    Vec2 WallMin() const { return ToVec2(wall.center) - ToVec2(wall.size) * 0.5f; }
    // The block of the texture the level is scored on, in texture
    // coordinates (u0, v0, u1, v1), and where the wall shows it (world units).
    Vec4 ScoredUv() const;
    Vec2 ScoredMin() const;
    Vec2 ScoredMax() const;
    // The wall's point that shows a texture coordinate.
    Vec2 WallPoint(Vec2 textureUv) const;
    Vec2 WallMax() const { return ToVec2(wall.center) + ToVec2(wall.size) * 0.5f; }
};

// Reads and checks a level file. A file that cannot be read or breaks a
// rule of the level (no wall, a line off the wall, an item or line that is
// not there) is logged as an error naming the file and the field, and
// nothing is returned: a half-checked level is never built.
std::optional<Level> Load(const std::filesystem::path& path);
// The same from text (the path is only named in errors).
std::optional<Level> Parse(const std::string& text, const std::string& path);
// Every broken rule, each as "field: what is wrong", in the file's order.
std::vector<std::string> Problems(const Level& level);
// Everything wrong with a level file's text: what cannot be read (a field
// missing or of the wrong kind, each with its path) and every broken rule of
// what could. Empty for a sound level.
std::vector<std::string> ProblemsInText(const std::string& text);

// The shipped level files, content/levels/*.json, by name order.
std::vector<std::filesystem::path> ShippedLevels();
// content/levels/<name>.json in the first content folder that has it, or empty.
std::filesystem::path FindLevel(const std::string& name);

}  // namespace LevelFile
