#pragma once
// Helpers on scene objects and components: fetch-or-add a component, copy templates.

#include <string>
#include <type_traits>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace velmora::UtilityExtensions {

// The first T on `c`'s scene object, or a new T added to it. NullReference for an
// empty or destroyed component.
template <class T>
    requires std::is_base_of_v<engine::Component, T>
T& GetOrAddComponent(const engine::Component* c) {
    if (!engine::IsAlive(c)) throw engine::NullReference("GetOrAddComponent called on a null component");
    if (T* found = c->Owner().GetComponent<T>()) return *found;
    return c->Owner().AddComponent<T>();
}
template <class T>
    requires std::is_base_of_v<engine::Component, T>
T& GetOrAddComponent(const engine::Component& c) {
    return GetOrAddComponent<T>(&c);
}

namespace detail {
std::string TypeNameOf(const engine::Type& type);
}

// A copy of `t` (a scene object with its hierarchy, or a component on a copy of its
// scene object) at `position` with `rotation`. Logs "Cannot instaniate 'null'!" for an
// empty or destroyed `t`, and "Cannot instantiate an object of type T" for an object
// that is neither; both answer nullptr.
template <class T>
    requires std::is_base_of_v<engine::Object, T>
T* Instantiate(const T* t, const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (!engine::IsAlive(t)) {
        engine::Log::Error("Cannot instaniate 'null'!");
        return nullptr;
    }
    if constexpr (std::is_base_of_v<engine::SceneObject, T>) {
        return &engine::Copy(*t, position, rotation);
    } else if constexpr (std::is_base_of_v<engine::Component, T>) {
        return &engine::Copy(*t, position, rotation);
    } else {
        // Held through a more general type: what the object is decides.
        if (auto* object = dynamic_cast<const engine::SceneObject*>(t))
            return dynamic_cast<T*>(&engine::Copy(*object, position, rotation));
        if (auto* c = dynamic_cast<const engine::Component*>(t))
            return dynamic_cast<T*>(&engine::Copy(*c, position, rotation));
        engine::Log::Error("Cannot instantiate an object of type " + detail::TypeNameOf(engine::TypeOf<T>()));
        return nullptr;
    }
}
template <class T>
T* Instantiate(const T* t) {
    return Instantiate(t, engine::Vector3(), engine::Quaternion::Identity());
}
template <class T>
T* Instantiate(const T* t, const engine::Vector3& position) {
    return Instantiate(t, position, engine::Quaternion::Identity());
}
template <class T>
T* Instantiate(const T* t, const engine::Quaternion& rotation) {
    return Instantiate(t, engine::Vector3(), rotation);
}
template <class T>
T* Instantiate(const engine::Ref<T>& t, const engine::Vector3& position = {},
               const engine::Quaternion& rotation = engine::Quaternion::Identity()) {
    return Instantiate(t.Get(), position, rotation);
}

}  // namespace velmora::UtilityExtensions
