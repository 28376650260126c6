#pragma once
#include "platform/object/component.h"

class Mesh;

enum class BendAxis { X = 0, Y = 1, Z = 2 };

// Bends the strip mesh of its object's MeshFilter by an angle about an axis.
// The strip runs along `_along`; the bend starts `_offset.y` along it and is
// spread over `_region`; the part beyond is carried round rigidly, so the far
// end of a strip bent 90 degrees stands up off the surface. `_offset.z`
// moves the bend's centre off the strip (its inner radius grows). The
// original mesh is kept; the MeshFilter draws the deformed copy. Angle 0
// leaves the strip as it is.
class BendDeformer : public Component {
public:
    float angle() const { return _angle; }
    void SetAngle(float degrees) { _angle = degrees; }
    const Vec3& offset() const { return _offset; }
    void SetOffset(const Vec3& o) { _offset = o; }
    BendAxis axis() const { return _axis; }
    void SetAxis(BendAxis a) { _axis = a; }
    BendAxis along() const { return _along; }
    void SetAlong(BendAxis a) { _along = a; }
    float region() const { return _region; }
    void SetRegion(float r) { _region = r; }

    // The undeformed strip and the drawn, deformed copy.
    Mesh* originalMesh() const { return _original.get(); }
    Mesh* deformedMesh() const { return _deformed.get(); }

    // Recomputes the deformed mesh now (LateUpdate does it when a setting or
    // the original changed).
    void Apply();

    FIELDS(_angle, _axis, _along, _offset, _region, _original)

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool Changed() const;

    float _angle = 0.f;
    BendAxis _axis = BendAxis::X;
    BendAxis _along = BendAxis::Z;
    Vec3 _offset{0.f};
    float _region = 0.1f;
    Ref<Mesh> _original;

    Ref<Mesh> _deformed;
    // What the deformed mesh was last computed from.
    float _appliedAngle = 0.f;
    Vec3 _appliedOffset{0.f};
    BendAxis _appliedAxis = BendAxis::X, _appliedAlong = BendAxis::Z;
    float _appliedRegion = 0.f;
    uint64_t _appliedVersion = 0;
    bool _applied = false;
};
