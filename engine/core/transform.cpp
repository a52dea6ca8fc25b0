/*
 * Derives world placement on demand from local position, rotation and scale by walking up the
 * parent chain. No world value is cached here, so the world setters only convert into the parent's
 * space and store local values, and descendants follow at their next read. AttachChild and
 * DetachChild keep `parent_` and `children_` in step, while SetParent also brings the World's root
 * list, scene and activation state into line.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Vector3 Transform::LocalPosition() const { return ComputeLocalPosition(); }
void Transform::LocalPosition(const Vector3& value) { StoreLocalPosition(value); }
// Normalizing on every store keeps repeated Rotate calls from drifting away from unit length.
void Transform::LocalRotation(const Quaternion& value) { localRotation_ = value.Normalized(); }
void Transform::LocalScale(const Vector3& value) { localScale_ = value; }

Matrix4 Transform::LocalToWorldMatrix() const {
    Matrix4 local = Matrix4::TranslateRotateScale(LocalPosition(), localRotation_, localScale_);
    // The parent goes on the left so the local placement applies first. Without rotation, local
    // (1,0,0) under a parent at (10,0,0) with scale 2 lands at (12,0,0).
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Matrix4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::Position(const Vector3& value) {
    LocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::Rotation(const Quaternion& value) {
    // Solves parent * local = value for local, hence the inverse on the left; swapping the factors
    // would give a different rotation.
    LocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * value : value);
}

Vector3 Transform::WorldScale() const {
    return parent_ ? Vector3::Scale(parent_->WorldScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    Position(position);
    Rotation(rotation);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPointAffine(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return WorldToLocalMatrix().MultiplyPointAffine(p); }
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return WorldToLocalMatrix().MultiplyVector(v); }

void Transform::Translate(const Vector3& delta, RelativeTo relativeTo) {
    // A Self delta is turned into world axes but not scaled, so its length stays in world units
    // whatever the object's scale.
    Position(Position() + (relativeTo == RelativeTo::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, RelativeTo relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == RelativeTo::Self) LocalRotation(localRotation_ * q);
    else Rotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, RelativeTo relativeTo) {
    if (relativeTo == RelativeTo::Self) LocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else Rotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the pivot. With pivot (1,0,0), position (3,0,0) and 180 degrees about
    // Y, the offset (2,0,0) becomes (-2,0,0) and the position (-1,0,0).
    Position(point + q * (Position() - point));
    Rotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - Position();
    // The length is squared, so this means closer than 1e-6 units: there is no usable direction
    // and the rotation stays as it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    Rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.Position(), worldUp); }

// --- hierarchy ----------------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    SceneObject& self = Owner();
    // IsChildOf counts the transform itself, so parenting an object to itself is refused here too.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot make '" + self.Name() + "' a child of its own descendant '" + parent->Owner().Name() + "'");
        return;
    }
    if (parent && (parent->Owner().IsTemplate() != self.IsTemplate())) {
        Log::Error("Cannot parent '" + self.Name() + "' to '" + parent->Owner().Name() +
                   "': templates and scene objects do not mix");
        return;
    }
    // Read before the links change, because these values are computed through `parent_`.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = WorldScale();

    World& w = World::Current();
    if (parent_) parent_->DetachChild(this);
    else w.RemoveRoot(self);
    if (parent) {
        parent->AttachChild(this, parent->children_.size());
        // Takes the whole subtree along to the parent's scene. An object moved to the root keeps
        // the scene it was in.
        if (parent->Owner().Scene() != self.Scene()) w.MoveToScene(self, parent->Owner().Scene());
    } else {
        w.AddRoot(self);
    }
    if (keepWorld) {
        Position(worldPos);
        Rotation(worldRot);
        Vector3 ps = parent ? parent->WorldScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's
        // scale is almost zero, the world value is kept instead of dividing.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = Vector3{div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Comes last because it may run enable or disable hooks, which then see the final links and
    // placement.
    w.RefreshActivation(self);
}

void Transform::AttachChild(Transform* child, size_t index) {
    // An index past the end appends. The child's former parent is not touched, so the child must
    // already be out of that list.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = this;
}

void Transform::DetachChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }

size_t Transform::SiblingIndex() const {
    if (parent_) {
        auto& list = parent_->children_;
        return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    // RootObjects returns a copy, so it is held in a local for both iterators to belong to the
    // same vector. A template without a parent is not among the roots and gets 0.
    auto roots = World::Current().RootObjects();
    auto it = std::find(roots.begin(), roots.end(), &Owner());
    return it == roots.end() ? 0 : static_cast<size_t>(it - roots.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;  // root order is creation order
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal, so `index` is the final place. With A, B, C, moving A to 3 leaves
    // two entries, clamps to 2 and yields B, C, A; SetAsLastSibling relies on this.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

// Descends one level per path part, taking the first child with that name. There is no
// backtracking: if the first "A" lacks a "B", "A/B" fails even when a second "A" has one.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* at = this;
    while (!nameOrPath.empty()) {
        auto slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->Owner().Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        nameOrPath.remove_prefix(slash + 1);
    }
    // An empty path never leaves this transform and yields nullptr, while a trailing slash is
    // harmless: "A/" finds A.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& parent) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &parent) return true;
    return false;
}

void Transform::DetachChildren() {
    // SetParent removes each child from `children_`, which would invalidate a loop over the member
    // itself, so a copy is walked.
    auto children = children_;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

}  // namespace engine
