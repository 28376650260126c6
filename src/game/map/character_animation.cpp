/*
 * Feeds the animator the strength of the movement input each frame.
 */
#include "game/map/character_animation.h"

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(CharacterAnimation);

void CharacterAnimation::Update() {
    _input = Vec2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    // The length is not clamped: axes of 1 and 1 give about 1.41.
    if (_animator) _animator->SetFloat(kBlendParameter, glm::length(_input));
}
