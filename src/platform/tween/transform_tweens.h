#pragma once
#include "platform/math/math.h"
#include "platform/tween/tween.h"

class Transform;

// Tweens of a transform; each dies with the transform. Start values are
// read when the tween starts. Single-axis moves change only their axis and
// leave the others to whatever else moves the transform meanwhile.

Tween TweenMove(Transform& transform, const Vec3& end, float duration);
Tween TweenMoveX(Transform& transform, float end, float duration);
Tween TweenMoveY(Transform& transform, float end, float duration);
Tween TweenMoveZ(Transform& transform, float end, float duration);
Tween TweenLocalMove(Transform& transform, const Vec3& end, float duration);
Tween TweenLocalMoveX(Transform& transform, float end, float duration);
Tween TweenLocalMoveY(Transform& transform, float end, float duration);
Tween TweenLocalMoveZ(Transform& transform, float end, float duration);

// To Euler angles in degrees, along the shortest way; relative tweens turn
// by the angles instead, whole turns included.
Tween TweenRotate(Transform& transform, const Vec3& endEuler, float duration);
Tween TweenLocalRotate(Transform& transform, const Vec3& endEuler, float duration);

// Local scale.
Tween TweenScale(Transform& transform, const Vec3& end, float duration);
Tween TweenScale(Transform& transform, float end, float duration);

// Punches swing around the start and come back to it exactly.
Tween TweenPunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.f);
Tween TweenPunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                         float elasticity = 1.f);  // local position
Tween TweenPunchRotation(Transform& transform, const Vec3& punchEuler, float duration, int vibrato = 10,
                         float elasticity = 1.f);  // local rotation
