#pragma once

// Easing curves: map linear progress 0..1 to eased progress. Back and
// elastic curves leave 0..1 on the way but every curve is exactly 0 at the
// start and exactly 1 at the end, so a tween lands on its end value.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The ease of a tween that names none.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress at t (clamped to 0..1).
float Evaluate(Ease ease, float t);
