#pragma once
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/render/mesh.h"  // the deformer's fields name meshes
#include "platform/deform/bend_deformer.h"
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

class Tape;

// Rips the tape off at the end of the level: after the first press every
// strip follows the player's downward drag, bending up to its limit and then
// sliding the bend along itself until it comes off, with sparks running
// along it and the tape sound while it moves. Also curls a single strip away
// by itself (the undo animation).
class TapeCurler : public Component {
public:
    static constexpr float kBendLimit = 150.f;
    static constexpr float kBendPerDelta = 37.f;
    static constexpr float kSlideDivisor = 6.f;
    static constexpr float kOffLimit = 0.9f;
    static constexpr float kAngleTick = 10.f;
    static constexpr float kSlideTick = 0.2f;
    static constexpr float kUndoAngle = 130.f;

    // Ripping is over.
    Event<> OnFinishedCurling;

    // Starts ripping every strip in the scene.
    void Run();
    // Curls one strip away on its own; it is gone 1.3 s later.
    void RunForSelected(Tape* tape);
    // Euler angles read 0..360; this gives -180..180.
    static float GetSignedAngle(float angle);

    bool isOpenCurling() const { return _isOpenCurling; }
    size_t tapeBendCount() const { return _tapeBends.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    static Tape* StripOf(const BendDeformer* bend);
    static void FixOrientation(BendDeformer& bend, const Tape& tape);
    void MoveSparks(BendDeformer& bend, Tape& tape, float deltaY);
    void Curl(BendDeformer& bend, Tape& tape, float deltaY, float sign);
    // The sliding phase, the same for both directions; false when there was no drag.
    bool Slide(BendDeformer& bend, Tape& tape, float deltaY);
    void PlayAudio();
    void PauseAudio();

    std::vector<Ref<BendDeformer>> _tapeBends;
    bool _isOpenCurling = false;
    float _deltaAngle = 0.f;
    float _lastAngle = 0.f;
    float _deltaPos = 0.f;
    float _lastPos = 0.f;
    bool _isMouseButtonDown = false;
    bool _isFinishedCurling = false;
    Ref<AudioSource> _tapeAudio;
};
