/*
 * Precomputes a punch as swing end points with the progress at which each is reached, then eases
 * between neighbouring points on request.
 */
#include "platform/tween/punch_curve.h"

#include <algorithm>

PunchCurve::PunchCurve(const Vec3& punch, float duration, int vibrato, float elasticity) {
    // Two is the least, the kick and the return; 10 per second over 0.25 s gives 2.5, cut to 2.
    int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    float backScale = std::clamp(elasticity, 0.f, 1.f);
    float weightSum = 0.f;
    std::vector<float> weights;
    for (int i = 0; i < swings; ++i) {
        if (i == swings - 1) {
            _points.emplace_back(0.f);
        } else {
            // Five swings have strengths 1, 0.8, 0.6 and 0.4, then the zero point.
            float strength = 1.f - static_cast<float>(i) / static_cast<float>(swings);
            _points.push_back(i % 2 == 0 ? punch * strength : -punch * (strength * backScale));
        }
        float weight = static_cast<float>(i + 1);
        weights.push_back(weight);
        weightSum += weight;
    }
    float end = 0.f;
    for (float w : weights) {
        // Five swings weigh 1 to 5 out of 15, so they end at 1/15, 3/15, 6/15, 10/15 and 1.
        end += w / weightSum;
        _ends.push_back(end);
    }
    // Rounding may leave the sum just off 1.
    _ends.back() = 1.f;
}

Vec3 PunchCurve::OffsetAt(float t, Ease ease) const {
    if (t <= 0.f) return Vec3(0.f);
    if (t >= 1.f) return _points.back();
    size_t i = 0;
    while (i + 1 < _ends.size() && t > _ends[i]) ++i;
    float begin = i == 0 ? 0.f : _ends[i - 1];
    Vec3 from = i == 0 ? Vec3(0.f) : _points[i - 1];
    float local = (t - begin) / (_ends[i] - begin);
    return from + (_points[i] - from) * Evaluate(ease, local);
}
