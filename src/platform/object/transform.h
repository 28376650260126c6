/*
 * Stores a local position, rotation and scale for a scene object, with links to its parent and
 * children, and offers world values derived from them. Links are changed through SetParent, which
 * keeps both ends and the scene object's state consistent. Each change of placement or parent
 * draws a number from one shared counter, letting observers detect movement by comparing numbers.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/object.h"

class SceneObject;

// Placement of a scene object in its parent's space, and the hierarchy.
class Transform : public Object {
public:
    explicit Transform(SceneObject* owner) : _owner(owner) {}
    ~Transform() override;

    SceneObject* sceneObject() const { return _owner; }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // With worldPositionStays the local values are recomputed so the object stays where it is;
    // without it they are kept, and the object takes up the same placement relative to the new
    // parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;  // true for itself too
    Transform* Find(std::string_view childName) const;  // direct children, "a/b" paths

    // Local placement.
    const Vec3& localPosition() const { return _localPosition; }
    const Quat& localRotation() const { return _localRotation; }
    const Vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& p) {
        _localPosition = p;
        Touch();
    }
    void SetLocalRotation(const Quat& q) {
        _localRotation = glm::normalize(q);
        Touch();
    }
    void SetLocalScale(const Vec3& s) {
        _localScale = s;
        Touch();
    }
    Vec3 localEulerAngles() const { return math::ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& e) {
        _localRotation = math::Euler(e);
        Touch();
    }

    // Change stamps. Every change of a placement or a parent takes the next
    // number of one counter, so whoever kept the counter's value at its last
    // look knows whether a transform or any of its parents moved since,
    // without composing a pose.
    static uint64_t changeCount() { return s_changeCount; }
    // Touch marks one transform and does not reach its children, so the parents are searched here.
    // With stamps 5 here, 9 on the parent and 7 above it the result is 9, which tells an observer
    // that last looked at count 8 to update.
    uint64_t lastChangeInHierarchy() const {
        uint64_t latest = _changedAt;
        for (const Transform* t = _parent; t; t = t->_parent) latest = latest > t->_changedAt ? latest : t->_changedAt;
        return latest;
    }

    // World placement.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }
    // The order does not matter to the result, as each setter depends on the parent's pose alone;
    // the change count rises by two.
    void SetPositionAndRotation(const Vec3& p, const Quat& q) { SetPosition(p); SetRotation(q); }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    // Applies rotation alone, so the length is kept; TransformVector applies scale as well.
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const;

    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

private:
    // SceneObject writes _parent and the child lists directly when it reparents or detaches.
    friend class SceneObject;
    void DetachChild(Transform* child);
    void Touch() { _changedAt = ++s_changeCount; }

    static inline uint64_t s_changeCount = 0;
    // A new transform takes a number at once, so it counts as changed for anyone who looked
    // earlier.
    uint64_t _changedAt = ++s_changeCount;

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0.f};
    // The w component comes first, so this is the identity rotation.
    Quat _localRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 _localScale{1.f};
};
