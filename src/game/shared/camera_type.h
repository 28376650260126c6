#pragma once

// The stages the scene has a virtual camera for. The values are stored in
// scenes, so they never change.
enum class CameraType {
    CharacterCamera = 0,
    LevelCamera = 1,
    FinishCamera = 2,
    ShopCamera = 3,
    NextLevelCamera = 4,
    StartCamera = 5,
};
