#pragma once
// Helpers that load resources by path and copy templates into the scene.
//
// The forms that take a type descriptor reach the typed helpers through the registry: for
// each type they serve, RegisterResourceHelpers<T>() registers LoadResource<T> and
// InstantiateAsResource<T> on ExtensionMethods as generic methods made concrete with T.

#include <string>
#include <string_view>
#include <type_traits>

#include "core/extensions/reflection.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/ref_traits.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/assets/resources.h"
#include "engine/reflect/registry.h"

namespace velmora::UtilityExtensions {

namespace detail {
void LogUnlessSilent(bool silent, const std::string& text);
// The copy of the template at `str` at `at` and `rot`; null for an empty `str` (silently) and
// on any failure (logged as "Error instantiating <str>: <reason>").
engine::SceneObject* InstantiateTemplate(std::string_view str, const engine::Vector3& at, const engine::Quaternion& rot);
}  // namespace detail

// The resource at path `str` as a T: the resource itself when it is a T, or, for a
// component type, the T of a template's root object. Empty on failure, with one of the
// errors "Could not load T resource at <str>", "Loaded resource at <str> but it does not
// have a T component" or "<str> is not a T; it is a <type>" unless `silent`.
template <class T>
    requires std::is_base_of_v<engine::Object, T>
T* LoadResource(std::string_view str, bool silent = false) {
    const std::string& name = engine::TypeOf<T>().Name();
    engine::Object* o = engine::Resources::Load(str);
    if (o == nullptr) {
        detail::LogUnlessSilent(silent, "Could not load " + name + " resource at " + std::string(str));
        return nullptr;
    }
    if (T* t = dynamic_cast<T*>(o)) return t;
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        if (auto* object = dynamic_cast<engine::SceneObject*>(o)) {
            if (T* c = object->GetComponent<T>()) return c;
            detail::LogUnlessSilent(silent, "Loaded resource at " + std::string(str) + " but it does not have a " + name +
                                                " component");
            return nullptr;
        }
    }
    detail::LogUnlessSilent(silent, std::string(str) + " is not a " + name + "; it is a " + o->GetType().Name());
    return nullptr;
}

// A copy of the template at `str`, placed at `at` with `rot`: its root's first T (the root
// itself for T = SceneObject; empty when it has none). Empty `str`: empty, silently. Any
// failure (no such resource, not a template, a failed copy) logs "Error instantiating
// <str>: <reason>" and answers empty.
template <class T>
    requires(std::is_base_of_v<engine::Component, T> || std::is_same_v<T, engine::SceneObject>)
T* InstantiateAsResource(std::string_view str, const engine::Vector3& at = engine::Vector3::Zero(),
                         const engine::Quaternion& rot = engine::Quaternion::Identity()) {
    engine::SceneObject* copy = detail::InstantiateTemplate(str, at, rot);
    if (copy == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, engine::SceneObject>) return copy;
    else return copy->GetComponent<T>();
}

// InstantiateAsResource<T> with T = `type`, found through the registry; a type without
// registered helpers logs "Error instantiating <str>: <reason>" and answers empty.
engine::Object* InstantiateAsResource(std::string_view str, const engine::Type& type,
                                      const engine::Vector3& at = engine::Vector3::Zero(),
                                      const engine::Quaternion& rot = engine::Quaternion::Identity());

// Makes LoadResource<T> (and, for a component type or SceneObject, InstantiateAsResource<T>)
// reachable by name and type argument on ExtensionMethods; they answer engine::Ref<T>.
// Idempotent; again after Registry::Reset().
template <class T>
    requires std::is_base_of_v<engine::Object, T>
void RegisterResourceHelpers() {
    const engine::Type& holder = RegisterExtensionMethods();
    const engine::Type* typeArgument = &engine::TypeOf<T>();
    for (const engine::Method* m : holder.FindMethods("LoadResource"))
        if (m->TypeArguments().size() == 1 && m->TypeArguments().front() == typeArgument) return;
    auto builder = engine::Reflect<ExtensionMethods>("UtilityExtensions");
    builder.template GenericMethod<T>("LoadResource", [](const std::string& path, bool silent) {
        return engine::Ref<T>(LoadResource<T>(path, silent));
    });
    if constexpr (std::is_base_of_v<engine::Component, T> || std::is_same_v<T, engine::SceneObject>) {
        builder.template GenericMethod<T>(
            "InstantiateAsResource", [](const std::string& path, const engine::Vector3& at, const engine::Quaternion& rot) {
                return engine::Ref<T>(InstantiateAsResource<T>(path, at, rot));
            });
    }
}

// RegisterResourceHelpers for the engine's own assets, scene objects and components.
void RegisterEngineResourceHelpers();

}  // namespace velmora::UtilityExtensions
