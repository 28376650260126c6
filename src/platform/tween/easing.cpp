/*
 * Turns linear progress into eased progress with a direct formula for each curve, storing nothing
 * between calls. Evaluate settles the two ends first, so the formulas only see t strictly between
 * 0 and 1. Each Out curve is its In curve mirrored, 1 - In(1 - t), and the InOut curves run an In
 * half and an Out half that meet at 0.5.
 */
#include "platform/tween/easing.h"

#include <cmath>

#include "platform/math/math.h"

namespace {

// Overshoot of the back curves, the amount the common tweening libraries use.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Elastic period 0.3 (0.45 for in-out), written as the angular step per unit of 10 t.
constexpr float kElasticStep = 2.f * math::kPi / 3.f;
constexpr float kElasticInOutStep = 2.f * math::kPi / 4.5f;

// Four parabola arcs, each after the first shifted so that t is measured from its lowest point;
// neighbours meet at 1. For t = 0.5 the second arc shifts t to -0.04545 and gives 0.0156 + 0.75 =
// 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPower(float t, int power) { return 1.f - std::pow(1.f - t, static_cast<float>(power)); }
float InOutPower(float t, int power) {
    float p = static_cast<float>(power);
    return t < 0.5f ? std::pow(2.f, p - 1.f) * std::pow(t, p) : 1.f - std::pow(-2.f * t + 2.f, p) / 2.f;
}

}  // namespace

// The first test is negated so that NaN also gives 0 and never reaches the formulas.
float Evaluate(Ease ease, float t) {
    // The ends are exact for every curve; floating-point trigonometry would
    // otherwise leave a tween a hair off its end value.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;

    switch (ease) {
        case Ease::Linear: return t;

        case Ease::InSine: return 1.f - std::cos(t * math::kPi / 2.f);
        case Ease::OutSine: return std::sin(t * math::kPi / 2.f);
        case Ease::InOutSine: return -(std::cos(math::kPi * t) - 1.f) / 2.f;

        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);

        // Near t = 0 this tends to 2^-10, about 0.001, not 0, so the exact start comes from the
        // test above the switch.
        case Ease::InExpo: return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;

        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;

        // Dips below 0 first: at t = 0.5 it is 0.3377 - 0.4254 = -0.0877.
        case Ease::InBack: {
            constexpr float c = kBackOvershoot;
            return (c + 1.f) * t * t * t - c * t * t;
        }
        case Ease::OutBack: {
            constexpr float c = kBackOvershoot;
            float u = t - 1.f;
            return 1.f + (c + 1.f) * u * u * u + c * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOutOvershoot;
            if (t < 0.5f) {
                float u = 2.f * t;
                return u * u * ((c + 1.f) * u - c) / 2.f;
            }
            float u = 2.f * t - 2.f;
            return (u * u * ((c + 1.f) * u + c) + 2.f) / 2.f;
        }

        case Ease::InElastic:
            // The power grows toward 1 while the sine swings; near t = 1 the phase nears -0.75 * 2
            // pi / 3 = -pi / 2, so the two minus signs cancel and the curve arrives at 1.
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElasticStep);
        case Ease::OutElastic:
            return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * kElasticStep) + 1.f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOutStep)) / 2.f
                            : std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOutStep) / 2.f + 1.f;

        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at half height: t = 0.25 gives (1 - 0.7656) / 2 =
            // 0.1172.
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only for a value outside the enumerators, which then acts as Linear.
    return t;
}
