#pragma once
#include <functional>
#include <string>

#include "game/map/map_file.h"
#include "platform/math/math.h"

class LevelSettings;
class Sprite;
class SceneObject;

// Turns a map file into the map template MapController instantiates: the
// ground, one level zone per entry (trigger, LevelLoader with its level
// template, level panel with ring, block overlay, countdown and cursor),
// the next-map panel, extra cursors and the scenery. No map-specific C++.
class MapBuilder {
public:
    static constexpr float kZoneSize = 2.4f;
    static constexpr float kRingDiameter = 3.f;  // a little wider than the zone, so it shows around the player
    static constexpr float kCursorHeight = 2.6f;
    // Where the next-map show's camera stands, from the next-map panel.
    static inline const Vec3 kOverviewOffset{0.f, 7.f, -9.f};

    // The level template for a level file's name, or null when it cannot be
    // had (the level builder makes them; tests hand in their own).
    using LevelSource = std::function<LevelSettings*(const std::string& levelFile)>;

    // The map's tree, kept in the template library under "maps/<name>".
    // Null, with an error naming the file and the field, when any zone's
    // level cannot be had: a map is used whole or not at all.
    static SceneObject* Build(const MapFile& map, const LevelSource& levels);
    static SceneObject* BuildFromContent(const std::string& name, const LevelSource& levels);

    // A soft-edged white disc (or ring) picture, one unit across, made once.
    static Sprite* DiscSprite(bool ring);
};
