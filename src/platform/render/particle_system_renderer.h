#pragma once
#include "platform/render/renderer.h"

// Draws the ParticleSystem on the same object as camera-facing quads with its material.
class ParticleSystemRenderer : public Renderer {
public:
    // Defined in the source, so any use of the type links its registration too.
    ~ParticleSystemRenderer() override;
    FIELDS(sharedMaterials, sortingOrder)
};
