#include "game/taping/tape_curler.h"

#include <cmath>

#include "game/extras/haptic.h"
#include "game/extras/sound_library.h"
#include "game/taping/tape.h"
#include "game/input/input_manager.h"
#include "game/util/signed_angle.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/particle_system.h"
#include "platform/scene/find.h"
#include "platform/tween/tweens.h"

REGISTER_COMPONENT(TapeCurler);

namespace {

float DeltaY() {
    const InputManager* input = InputManager::Instance();
    return input ? input->DeltaY() : 0.f;
}

// Keeps the sparks at their place in the world but unstretched by the strip
// (a world scale of one), as the strip's last child: what taking them off
// the strip and putting them back with their world pose kept would leave,
// computed in place, without the two moves through the scene's roots.
void ReattachSpark(ParticleSystem& spark, Transform& strip) {
    Transform& t = spark.transform();
    if (t.parent() != &strip) {
        t.SetParent(nullptr, true);
        t.SetLocalScale(Vec3(1.f));
        t.SetParent(&strip, true);
        return;
    }
    // The strip's matrix once, for both ways (as position and SetPosition
    // would each compose it).
    const Mat4 toWorld = strip.localToWorldMatrix();
    const Vec3 worldPos = Vec3(toWorld * Vec4(t.localPosition(), 1.f));
    // Off the strip, the rotation would have been stored normalized.
    const Quat worldRot = glm::normalize(t.rotation());
    t.SetAsLastSibling();
    t.SetLocalPosition(Vec3(glm::inverse(toWorld) * Vec4(worldPos, 1.f)));
    t.SetRotation(worldRot);
    const Vec3 s = strip.lossyScale();
    t.SetLocalScale(Vec3(s.x != 0 ? 1.f / s.x : 1.f, s.y != 0 ? 1.f / s.y : 1.f, s.z != 0 ? 1.f / s.z : 1.f));
}

}  // namespace

float TapeCurler::GetSignedAngle(float angle) { return SignedAngle(angle); }

void TapeCurler::Awake() { _tapeAudio.Reset(GetComponent<AudioSource>()); }

// Gives null for a deformer whose parent is no strip, which lets callers pass over bends used for
// other things.
Tape* TapeCurler::StripOf(const BendDeformer* bend) {
    if (!bend) return nullptr;
    Transform* parent = bend->transform().parent();
    return parent ? parent->sceneObject()->GetComponent<Tape>() : nullptr;
}

void TapeCurler::FixOrientation(BendDeformer& bend, const Tape& tape) {
    // A strip laid pointing downward comes off from its far end. The
    // deformer bends its own mesh from its origin along +z toward +x, so it
    // moves to the far end and turns half round its x: it then runs back
    // along the strip and still curls off toward the same side.
    const float pitch = tape.transform().localEulerAngles().x;
    // Angles read 0 to 360, so a pitch of 30 is turned round while 330, which is -30, is left
    // alone.
    if (pitch > 0.f && pitch < 180.f) {
        Transform& t = bend.transform();
        // The half turn is added to the present rotation, so a second call on the same strip would
        // turn the deformer back while leaving it at the far end.
        t.SetLocalRotation(t.localRotation() * math::AngleAxis(180.f, Vec3(1.f, 0.f, 0.f)));
        t.SetLocalPosition(Vec3(0.f, 0.f, 1.f));
    }
}

void TapeCurler::Run() {
    _tapeBends.clear();
    for (BendDeformer* bend : FindObjectsOfType<BendDeformer>()) _tapeBends.emplace_back(bend);
    for (auto& bend : _tapeBends) {
        Tape* tape = StripOf(bend.get());
        if (!tape) continue;
        FixOrientation(*bend, *tape);
        ParticleSystem* spark = tape->SparkParticle();
        if (!spark) continue;
        ReattachSpark(*spark, tape->transform());
        // With the deformer at local z 0, MoveSparks runs the sparks from 1 down to 0, so they
        // start one strip length further along.
        if (bend->transform().localPosition().z == 0.f)
            spark->transform().SetLocalPosition(spark->transform().localPosition() + Vec3(0.f, 0.f, 1.f));
    }
    // With nothing to rip, the end is announced at once, without waiting for a press.
    if (_tapeBends.empty()) {
        OnFinishedCurling.Raise();
        return;
    }
    _isFinishedCurling = false;
    _isOpenCurling = true;
}

void TapeCurler::Update() {
    if (!_isOpenCurling) return;
    // Ripping waits for the first press after it opened.
    if (Input::GetMouseButtonDown(0)) _isMouseButtonDown = true;
    else if (!_isMouseButtonDown) return;
    // Slide set the flag during an earlier Update, so the end is announced before any strip is
    // moved again. The first strip to come off ends the ripping for all.
    if (_isFinishedCurling) {
        DanfelHub::Haptic::HardImpact();
        _isOpenCurling = false;
        if (_tapeAudio) _tapeAudio->Stop();
        OnFinishedCurling.Raise();
        return;
    }
    const float deltaY = DeltaY();
    for (auto& ref : _tapeBends) {
        BendDeformer* bend = ref.get();
        Tape* tape = StripOf(bend);
        // A strip already marked for destruction can still be reached through the list and must
        // not be moved or destroyed again.
        if (!bend || !tape || tape->sceneObject()->destroyRequested()) continue;
        MoveSparks(*bend, *tape, deltaY);
        // A yaw of 270 becomes -90 and gives -1; a yaw of 90 gives +1.
        Curl(*bend, *tape, deltaY, GetSignedAngle(tape->transform().localEulerAngles().y) < 0.f ? -1.f : 1.f);
    }
}

void TapeCurler::MoveSparks(BendDeformer& bend, Tape& tape, float deltaY) {
    ParticleSystem* spark = tape.SparkParticle();
    if (!spark) return;
    if (deltaY < 0.f) {
        if (!spark->isPlaying()) spark->Play();
        Transform& t = spark->transform();
        const float b = bend.transform().localPosition().z;
        const float c = t.localPosition().z;
        // The step is negative on a downward drag: a deltaY of -0.6 gives -0.1, so subtracting it
        // moves the sparks toward 1 and adding it moves them toward 0.
        const Vec3 step = Vec3(0.f, 0.f, 1.f) * deltaY / kSlideDivisor;
        if (b != 0.f && c < 1.f) t.SetLocalPosition(t.localPosition() - step);
        else if (b == 0.f && c > 0.f) t.SetLocalPosition(t.localPosition() + step);
        else if (spark->isEmitting()) spark->Stop();
    } else if (spark->isPlaying()) {
        spark->Pause();
    }
}

// Strips laid in opposite directions bend the opposite way (sign +1 or -1):
// a downward drag bends them up to the limit, then slides them off.
void TapeCurler::Curl(BendDeformer& bend, Tape& tape, float deltaY, float sign) {
    if (bend.angle() * sign < kBendLimit) {
        if (deltaY < 0.f) {
            bend.SetAngle(bend.angle() + sign * std::abs(deltaY * kBendPerDelta));
            _deltaAngle += std::abs(bend.angle() - _lastAngle);
            if (_deltaAngle > kAngleTick) {
                DanfelHub::Haptic::MediumImpact();
                _deltaAngle = 0.f;
            }
            _lastAngle = bend.angle();
            PlayAudio();
            // The drag of this frame that went past the full bend slides the
            // strip at once, as it would have on a later, shorter frame: the
            // whole rip then takes the same drag at any frame rate.
            const float past = bend.angle() * sign - kBendLimit;
            if (past > 0.f) Slide(bend, tape, -past / kBendPerDelta);
            return;
        }
    } else if (Slide(bend, tape, deltaY)) {
        return;
    }
    PauseAudio();
}

bool TapeCurler::Slide(BendDeformer& bend, Tape& tape, float deltaY) {
    Vec3 offset = bend.offset();
    if (offset.y >= kOffLimit) {
        DanfelHub::PlayCue(DanfelHub::SoundCue::Rip);
        Destroy(tape.sceneObject());
        _lastPos = 0.f;
        _isFinishedCurling = true;
        _deltaAngle = 0.f;
        _lastAngle = 0.f;
        return true;
    }
    if (deltaY >= 0.f) return false;
    offset.y += std::abs(deltaY / kSlideDivisor);
    bend.SetOffset(offset);
    _deltaPos += offset.y - _lastPos;
    if (_deltaPos > kSlideTick) {
        DanfelHub::Haptic::MediumImpact();
        _deltaPos = 0.f;
    }
    _lastPos = offset.y;
    PlayAudio();
    return true;
}

void TapeCurler::PlayAudio() {
    if (_tapeAudio && !_tapeAudio->isPlaying()) _tapeAudio->Play();
}

void TapeCurler::PauseAudio() {
    if (_tapeAudio && _tapeAudio->isPlaying()) _tapeAudio->Pause();
}

void TapeCurler::RunForSelected(Tape* tape) {
    if (!tape) return;
    BendDeformer* bend = tape->sceneObject()->GetComponentInChildren<BendDeformer>(true);
    if (!bend) {
        Log::Error("The tape strip '" + tape->sceneObject()->name() + "' has no bend deformer to curl");
        return;
    }
    FixOrientation(*bend, *tape);
    Transform& strip = tape->transform();
    const float yaw = GetSignedAngle(strip.localEulerAngles().y);
    // Read from the strip, not the deformer, so the turn made by FixOrientation does not affect
    // it.
    const float pitch = GetSignedAngle(strip.localEulerAngles().x);

    ParticleSystem* spark = tape->SparkParticle();
    if (spark) {
        spark->transform().SetParent(&strip, true);
        spark->Play();
    }
    // The tweens may outlive the strip, so their callbacks hold Refs and test them before each
    // use.
    Ref<BendDeformer> bendRef(bend);
    TweenTo<float>(
        bend, [bendRef] { return bendRef ? bendRef->angle() : 0.f; },
        [bendRef](float a) {
            if (bendRef) bendRef->SetAngle(a);
        },
        yaw < 0.f ? -kUndoAngle : kUndoAngle, 0.8f)
        .SetEase(Ease::OutSine);

    if (spark) {
        Transform& t = spark->transform();
        Ref<ParticleSystem> sparkRef(spark);
        auto stopSpark = [sparkRef] {
            if (sparkRef) sparkRef->Stop();
        };
        // The sparks travel the way the peel does, toward 0 for an upward pitch and toward 1
        // otherwise. The second move takes over at 0.6 s, before the first ends at 0.8 s, and
        // stops them at 1.0 s.
        if (pitch < 0.f) {
            t.SetLocalPosition(Vec3(0.f, 0.f, 1.f));
            TweenLocalMoveZ(t, 0.3f, 0.8f).SetEase(Ease::OutSine);
            TweenLocalMoveZ(t, 0.f, 0.4f).SetDelay(0.6f).SetEase(Ease::Linear).OnComplete(stopSpark);
        } else {
            TweenLocalMoveZ(t, 0.7f, 0.8f).SetEase(Ease::OutSine);
            TweenLocalMoveZ(t, 1.f, 0.4f).SetDelay(0.6f).SetEase(Ease::Linear).OnComplete(stopSpark);
        }
    }

    Transform* rootTransform = strip.parent();
    Ref<SceneObject> root(rootTransform ? rootTransform->sceneObject() : tape->sceneObject());
    // The slide starts at 0.6 s, while the bend is still easing out, and ends at 1.3 s, when the
    // strip goes together with the root it was created under.
    TweenTo<float>(
        bend, [bendRef] { return bendRef ? bendRef->offset().y : 0.f; },
        [bendRef](float y) {
            if (!bendRef) return;
            Vec3 o = bendRef->offset();
            o.y = y;
            bendRef->SetOffset(o);
        },
        2.f, 0.7f)
        .SetDelay(0.6f)
        .SetEase(Ease::InSine)
        .OnComplete([root] {
            if (root) Destroy(root.get());
        });
}
