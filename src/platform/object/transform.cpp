/*
 * Computes world placement on demand by walking up the parents, and turns world values back into
 * local ones when they are set. Only local values are stored, so moving a parent moves its
 * children without writing to them. Placement setters finish with Touch, which stamps the change.
 * Reparenting goes through SceneObject::ChangeParent, because scene membership and active state
 * depend on it too.
 */
#include "platform/object/transform.h"

#include <algorithm>
#include <iterator>

#include "platform/object/scene_object.h"

// Children are plain pointers and are not deleted here; each transform is owned by its scene
// object.
Transform::~Transform() = default;

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return _owner ? _owner->RootIndex() : 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Has no effect on a root. The index counts places after the removal: moving A to 4 among A, B, C,
// D leaves three entries, clamps to 3 and gives B, C, D, A.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->childCount());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : _children) {
        if (c->_owner->name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed descent does not end the search: for "a/b" a second child named "a" is tried
        // when the first has no "b".
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

void Transform::DetachChild(Transform* child) {
    // From the back: children are destroyed last first, so each is found at once.
    auto it = std::find(_children.rbegin(), _children.rend(), child);
    if (it != _children.rend()) _children.erase(std::next(it).base());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Read before the move, since afterwards these getters would compose with the new parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    _owner->ChangeParent(parent);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = _parent ? _parent->lossyScale() : Vec3(1.f);
        // World scale 2 under a parent scale of 4 gives local 0.5. An axis where the parent's
        // scale is 0 takes the world value, which avoids dividing by zero.
        _localScale = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        Touch();
    }
}

Mat4 Transform::localToWorldMatrix() const {
    // Read from right to left: a point is scaled, then rotated, then moved.
    Mat4 local = glm::translate(Mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                 glm::scale(Mat4(1.f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

// Multiplies axis by axis and ignores rotations between the levels, so it is exact only while the
// axes line up.
Vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::SetPosition(const Vec3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(const Quat& q) {
    // Solves parent * local = q for local; normalizing keeps rounding errors from building up.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * q : q);
    Touch();
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.f)); }

// The fourth component 0 drops the translation, where TransformPoint's 1 keeps it.
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0.f)); }

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vec3& e, bool worldSpace) {
    Quat q = math::Euler(e);
    // A world turn multiplies from the left, a local one from the right.
    if (worldSpace) SetRotation(q * rotation());
    else {
        _localRotation = glm::normalize(_localRotation * q);
        Touch();
    }
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation is
    // kept.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}
