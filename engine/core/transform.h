#pragma once
// Placement of a scene object: local position, rotation and scale relative to the
// parent, the derived world placement, and the ordered list of children.
// Conventions are those of engine/math: left-handed, +Y up, +Z forward, degrees.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

enum class RelativeTo { World, Self };

class Transform : public Component {
public:
    Transform() { SkipFrameHooks(); }

    // --- local placement ------------------------------------------------------
    Vector3 LocalPosition() const;
    void LocalPosition(const Vector3& value);
    Quaternion LocalRotation() const { return localRotation_; }
    void LocalRotation(const Quaternion& value);
    Vector3 LocalScale() const { return localScale_; }
    void LocalScale(const Vector3& value);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void LocalEulerAngles(const Vector3& degrees) { LocalRotation(Quaternion::Euler(degrees)); }

    // --- world placement ------------------------------------------------------
    Vector3 Position() const;
    void Position(const Vector3& value);
    Quaternion Rotation() const;
    void Rotation(const Quaternion& value);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void EulerAngles(const Vector3& degrees) { Rotation(Quaternion::Euler(degrees)); }
    // World scale, ignoring any shear from rotated, non-uniformly scaled parents.
    Vector3 WorldScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World directions of the local axes.
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Turns the object so that its forward (right, up) axis points along `direction`.
    void Forward(const Vector3& direction) { Rotation(Quaternion::LookRotation(direction)); }
    void Right(const Vector3& direction) { Rotation(Quaternion::FromToRotation(Vector3::Right(), direction)); }
    void Up(const Vector3& direction) { Rotation(Quaternion::FromToRotation(Vector3::Up(), direction)); }

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;         // local point -> world
    Vector3 InverseTransformPoint(const Vector3& p) const;  // world point -> local
    Vector3 TransformDirection(const Vector3& d) const;     // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;        // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;

    // --- movement -------------------------------------------------------------
    void Translate(const Vector3& delta, RelativeTo relativeTo = RelativeTo::Self);
    void Rotate(const Vector3& eulerDegrees, RelativeTo relativeTo = RelativeTo::Self);
    void Rotate(const Vector3& axis, float degrees, RelativeTo relativeTo = RelativeTo::Self);
    // Rotates about the world axis through the world point.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Turns forward towards the world point, with up as close to `worldUp` as possible.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up());

    // --- hierarchy ------------------------------------------------------------
    Transform* Parent() const { return parent_; }
    // Re-parents (nullptr: to the scene root). With `keepWorld` the world placement
    // stays; otherwise the local placement stays. Refuses (with an error) cycles.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform& Root();
    size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const;  // nullptr when out of range
    const std::vector<Transform*>& Children() const { return children_; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or by path "A/B" below this transform; nullptr when none.
    Transform* Find(std::string_view nameOrPath) const;
    // True when `parent` is this transform or one of its ancestors.
    bool IsChildOf(const Transform& parent) const;
    void DetachChildren();

protected:
    // A rectangle transform answers its layout-driven local position.
    virtual Vector3 ComputeLocalPosition() const { return localPosition_; }
    virtual void StoreLocalPosition(const Vector3& value) { localPosition_ = value; }

    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();

private:
    friend class World;
    friend class SceneObject;
    friend void RegisterCoreTypes();
    void AttachChild(Transform* child, size_t index);
    void DetachChild(Transform* child);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
