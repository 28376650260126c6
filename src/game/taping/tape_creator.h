#pragma once
#include "platform/audio/audio_source.h"
#include "platform/loop/event.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

class Tape;

// Lays the strip: when taping starts it creates one from the template at the
// machine, stretches and turns it every frame from where taping started to
// where the machine is, and on release pastes it, or throws it away when it
// is too short to count.
class TapeCreator : public Component {
public:
    static constexpr float kMinLength = 0.3f;

    // A strip has been pasted onto the surface.
    static inline Event<Tape*> OnCreatedTape;
    // A strip too short to keep was thrown away on release.
    static inline Event<> OnDiscardedTape;

    Ref<SceneObject> _tapePrefab;
    Ref<Transform> _tapeMachine;
    Ref<AudioSource> _tapeAudio;
    FIELDS(_tapePrefab, _tapeMachine, _tapeAudio)

    void CreateTape();
    void PasteTape();

    // The strip being laid, or null.
    Tape* currentTape() const { return _currentTape.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Vec3 MachinePosition() const;

    Ref<Tape> _currentTape;
    Vec3 _firstPos{0.f};
    Vec3 _firstScale{1.f};
    float _lastLenght = 0.f;
};
