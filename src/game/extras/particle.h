#pragma once

class SceneObject;

namespace DanfelHub {

// One-line effects through the scene's particle manager. Each returns the
// new object (null when there is no manager); with a kill time it is
// removed that many seconds later.
class Particle {
public:
    static SceneObject* SpawnConfetti();
    static SceneObject* SpawnConfetti(float killTime);
    static SceneObject* SpawnImpact();
    static SceneObject* SpawnImpact(float killTime);
    static SceneObject* SpawnCustomParticle(int index);
    static SceneObject* SpawnCustomParticle(int index, float killTime);
};

}  // namespace DanfelHub
