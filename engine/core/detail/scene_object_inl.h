#pragma once
// Template bodies of scene_object.h that need the transform.

#include <functional>

#include "engine/core/transform.h"

namespace engine {
namespace detail {
// Calls f for every live component of the loaded scenes, depth first from each root;
// stops when f answers false.
void ForEachSceneComponent(bool includeInactive, const std::function<bool(Component&)>& f);
}  // namespace detail

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children())
        if (T* t = child->Owner().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<const SceneObject*> all;
    CollectDepthFirst(all, includeInactive);
    std::vector<T*> out;
    for (const SceneObject* g : all) {
        auto v = g->GetComponents<T>();
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->Parent())
        if (T* c = t->Owner().template GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* SceneObject::FindFirst(bool includeInactive) {
    T* found = nullptr;
    detail::ForEachSceneComponent(includeInactive, [&](Component& c) {
        found = dynamic_cast<T*>(&c);
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::FindAll(bool includeInactive) {
    std::vector<T*> out;
    detail::ForEachSceneComponent(includeInactive, [&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        return true;
    });
    return out;
}

namespace detail {
// The component of `copy` that stands where `original` stands in its object's list.
template <class T>
T& SameComponentIn(SceneObject& copy, const T& original) {
    const auto& src = original.Owner().Components();
    for (size_t i = 0; i < src.size(); ++i)
        if (src[i].get() == &original) return static_cast<T&>(*copy.Components()[i]);
    return *copy.template GetComponent<T>();
}
}  // namespace detail

template <class T>
    requires std::is_base_of_v<Component, T>
T& Copy(const T& original, Transform* parent) {
    return detail::SameComponentIn(Copy(original.Owner(), parent), original);
}

template <class T>
    requires std::is_base_of_v<Component, T>
T& Copy(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return detail::SameComponentIn(Copy(original.Owner(), position, rotation, parent), original);
}

}  // namespace engine
