#include "game/accuracy/paint_accuracy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/level/level_settings.h"
#include "platform/log/log.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/readable_copy.h"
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

namespace {

// The largest sum of squared channel differences, in whole steps of 1/255,
// whose distance matches. Sums on either side of it give distances far
// further apart than a float rounds, so comparing a pair's sum with it
// answers exactly as comparing its float distance does.
int MatchingSquaredSteps() {
    const auto matches = [](int sum) {
        const float d = std::sqrt(static_cast<float>(sum)) / 255.f;
        return PaintAccuracy::Matches(PaintAccuracy::ColorDistance(Vec3(d, 0.f, 0.f), Vec3(0.f)));
    };
    int lo = -1, hi = 3 * 255 * 255 + 1;  // matches(lo) holds, matches(hi) does not
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (matches(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace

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
    // The readable copy of the paint is taken of the scored block alone,
    // straight from the painted texture: the same pixels a copy of the whole
    // texture, blitted to a render target and read back at (0, 342), gives,
    // at a cost that does not grow with the wall's texture.
    const Texture& paint = *surface->texture();
    if (paint.width() < kCropX + kCropSize || paint.height() < kCropY + kCropSize)
        Log::Error("PaintAccuracy: the painted texture of level '" + level->sceneObject()->name() + "' is " +
                   std::to_string(paint.width()) + " x " + std::to_string(paint.height()) +
                   ", smaller than the scored block needs (170 x 512); the missing part counts as unpainted.");
    _painted = MakeReadableCopy(paint, PixelRect{kCropX, kCropY, kCropSize, kCropSize});
    const Texture& crop = *_painted;

    // Row by row over the pixels that can match, in whole channel steps; the
    // last pair's distance below turns each channel to a float through a
    // table holding exactly the values a colour read gives.
    // A reference larger than the crop compares its extra pixels with
    // nothing: they never match.
    float unit[256];
    for (int i = 0; i < 256; ++i) unit[i] = static_cast<float>(i) / 255.f;
    auto vec = [&unit](Rgba8 c) { return Vec3(unit[c.r], unit[c.g], unit[c.b]); };
    const int width = _referance->width();
    const int height = _referance->height();
    const int w = std::min(width, kCropSize), h = std::min(height, kCropSize);
    static const int within = MatchingSquaredSteps();  // the tolerance is a constant: one search serves every call
    for (int y = 0; y < h; ++y) {
        const Rgba8* a = &_referance->pixels()[static_cast<size_t>(y) * width];
        const Rgba8* b = &crop.pixels()[static_cast<size_t>(y) * kCropSize];
        for (int x = 0; x < w; ++x) {
            const int dr = a[x].r - b[x].r, dg = a[x].g - b[x].g, db = a[x].b - b[x].b;
            if (dr * dr + dg * dg + db * db <= within) ++_rightPixelCount;
        }
    }
    // What the fields hold after a walk column by column: the distance of
    // the last pair compared, and the last pixel read (the crop's when the
    // last reference pixel had one to compare with).
    if (w > 0 && h > 0) _distance = ColorDistance(vec(_referance->GetPixel(w - 1, h - 1)), vec(crop.GetPixel(w - 1, h - 1)));
    if (width > 0 && height > 0) {
        const bool lastCompared = width <= kCropSize && height <= kCropSize;
        ConvertColorToVector(lastCompared ? crop.GetPixelColor(width - 1, height - 1)
                                          : _referance->GetPixelColor(width - 1, height - 1));
    }
    // The count before near-perfect results are rounded up: what a replay
    // at another frame rate, or a level maker, compares.
    if (width > 0 && height > 0) {
        char line[96];
        std::snprintf(line, sizeof line, "Paint matched: %d of %d pixels (%.2f%%)", _rightPixelCount, width * height,
                      100.0 * _rightPixelCount / (static_cast<double>(width) * height));
        Log::Info(line);
    }
    SetAccuracyPercentage(PercentageOf(_rightPixelCount, width * height));
}
