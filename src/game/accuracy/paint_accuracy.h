#pragma once
#include <memory>

#include "game/accuracy/accuracy_calculator.h"
#include "platform/math/math.h"
#include "platform/render/texture.h"

// Compares the painted wall with the level's reference picture pixel by
// pixel. The picture is made for a 170 x 170 block of the painted texture
// whose lower-left corner is pixel (0, 342): the top-left block of a
// 512-pixel-high texture.
class PaintAccuracy : public AccuracyCalculator {
public:
    static constexpr int kCropSize = 170;
    static constexpr int kCropX = 0;
    static constexpr int kCropY = 342;
    // A pixel pair matches up to this RGB distance on the x100 scale.
    static constexpr float kTolerance = 25.f;
    // Results from here up read as a random 98, 99 or 100, so a near-perfect
    // wall is not held back by a few edge pixels.
    static constexpr float kNearPerfect = 95.f;

    void Calculate() override;

    // The colour's red, green and blue; alpha is dropped.
    Vec3 ConvertColorToVector(const Color& color);

    // The RGB distance of two colours on the x100 scale.
    static float ColorDistance(const Vec3& a, const Vec3& b);
    // Whether a pixel pair at that distance counts as right (a distance of
    // exactly 25 does).
    static bool Matches(float distance) { return distance <= kTolerance; }
    // The percentage for a count of matching pixels out of a total, with
    // near-perfect results replaced as above.
    static float PercentageOf(int rightPixelCount, int pixelCount);

    float _distance = 0.f;
    int _rightPixelCount = 0;
    std::unique_ptr<Texture> _painted;
    std::unique_ptr<Texture> _referance;
    Vec3 _colorVector{0.f};
};
