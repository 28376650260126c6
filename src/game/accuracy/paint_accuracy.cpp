#include "game/accuracy/paint_accuracy.h"

#include <cmath>
#include <string>

#include "game/level/level_settings.h"
#include "platform/log/log.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/readable_copy.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "platform/scene/find.h"
#include "platform/util/random.h"

Vec3 PaintAccuracy::ConvertColorToVector(const Color& color) {
    _colorVector = Vec3(color.r, color.g, color.b);
    return _colorVector;
}

float PaintAccuracy::ColorDistance(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return std::fabs(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z)) * 100.f;
}

float PaintAccuracy::PercentageOf(int rightPixelCount, int pixelCount) {
    // An empty reference has nothing to match; it scores 0 rather than divide by zero.
    if (pixelCount <= 0) return 0.f;
    // Multiplied first, in double, so an exact 95 % comes out as 95 and not
    // a hair below it.
    auto percentage = static_cast<float>(rightPixelCount * 100.0 / pixelCount);
    if (percentage >= kNearPerfect) percentage = static_cast<float>(Random::Range(98, 101));
    return percentage;
}

void PaintAccuracy::Calculate() {
    _rightPixelCount = 0;

    LevelSettings* level = FindObjectOfType<LevelSettings>();
    if (!level) {
        Log::Error("PaintAccuracy: no LevelSettings in the loaded scenes; the paint scores 0.");
        return;
    }
    Sprite* sprite = level->LevelSprite();
    Texture* picture = sprite ? sprite->texture.get() : nullptr;
    auto* surface = level->sceneObject()->GetComponentInChildren<PaintableTexture>();
    if (!picture || !surface) {
        Log::Error("PaintAccuracy: level '" + level->sceneObject()->name() +
                   "' lacks its reference picture or its paintable surface; the paint scores 0.");
        return;
    }

    _referance = MakeReadableCopy(*picture);
    _painted = surface->GetReadableCopy();
    if (_painted->width() < kCropX + kCropSize || _painted->height() < kCropY + kCropSize)
        Log::Error("PaintAccuracy: the painted texture of level '" + level->sceneObject()->name() + "' is " +
                   std::to_string(_painted->width()) + " x " + std::to_string(_painted->height()) +
                   ", smaller than the scored block needs (170 x 512); the missing part counts as unpainted.");

    RenderTexture target(_painted->width(), _painted->height());
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(&target);
    Graphics::Blit(*_painted, target);

    Texture crop(kCropSize, kCropSize, Rgba8{0, 0, 0, 0});
    ReadPixels(crop, PixelRect{kCropX, kCropY, kCropSize, kCropSize}, 0, 0);
    RenderTexture::SetActive(previous);

    const int width = _referance->width();
    const int height = _referance->height();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            Vec3 a = ConvertColorToVector(_referance->GetPixelColor(x, y));
            // A reference larger than the crop compares its extra pixels
            // with nothing: they never match.
            if (x >= kCropSize || y >= kCropSize) continue;
            Vec3 b = ConvertColorToVector(crop.GetPixelColor(x, y));
            _distance = ColorDistance(a, b);
            if (Matches(_distance)) ++_rightPixelCount;
        }
    }
    SetAccuracyPercentage(PercentageOf(_rightPixelCount, width * height));
}
