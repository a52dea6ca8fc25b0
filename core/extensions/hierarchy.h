#pragma once
// Helpers on scene objects, their components and their parent-child hierarchy.
//
// Unlike the engine's own children searches these visit inactive scene objects too, so
// they also work inside a template or a switched-off hierarchy. Searches down the
// hierarchy are breadth-first: the object, its children in order, then every grandchild,
// and so on; each object contributes at most one component, its first of the type.
// An empty or destroyed object or component where one is needed raises NullReference,
// except where an operation states a log message instead.

#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"

namespace velmora::UtilityExtensions {

namespace detail {
// The scene object of a live object or component; NullReference naming `operation` otherwise.
const engine::SceneObject& RequireObject(const engine::SceneObject* go, const char* operation);
const engine::SceneObject& RequireObject(const engine::Component* c, const char* operation);
// Every transform below and including `start`, breadth-first, inactive ones included.
std::vector<engine::Transform*> BreadthFirst(const engine::Transform& start);
}  // namespace detail

// Walking from `go` up through its parents to the root: the first T; null when none has one.
template <class T>
    requires std::is_base_of_v<engine::Component, T>
T* GetComponentInParents(const engine::SceneObject* go) {
    const engine::SceneObject& from = detail::RequireObject(go, "GetComponentInParents");
    for (const engine::Transform* t = &from.GetTransform(); t != nullptr; t = t->Parent())
        if (T* found = t->Owner().GetComponent<T>()) return found;
    return nullptr;
}
template <class T>
    requires std::is_base_of_v<engine::Component, T>
T* GetComponentInParents(const engine::Component* child) {
    return GetComponentInParents<T>(&detail::RequireObject(child, "GetComponentInParents"));
}

// Walking up from `child`'s scene object to the root: each object's first T, nearest first.
template <class T>
    requires std::is_base_of_v<engine::Component, T>
std::vector<T*> GetComponentsInParents(const engine::Component* child) {
    const engine::SceneObject& from = detail::RequireObject(child, "GetComponentsInParents");
    std::vector<T*> found;
    for (const engine::Transform* t = &from.GetTransform(); t != nullptr; t = t->Parent())
        if (T* c = t->Owner().GetComponent<T>()) found.push_back(c);
    return found;
}

// Breadth-first from `go` itself, inactive objects included: the first component of the
// type; null when none.
template <class T>
    requires std::is_base_of_v<engine::Component, T>
T* GetComponentInPrefabChildren(const engine::SceneObject* go) {
    const engine::SceneObject& from = detail::RequireObject(go, "GetComponentInPrefabChildren");
    for (engine::Transform* t : detail::BreadthFirst(from.GetTransform()))
        if (T* found = t->Owner().GetComponent<T>()) return found;
    return nullptr;
}
template <class T>
    requires std::is_base_of_v<engine::Component, T>
T* GetComponentInPrefabChildren(const engine::Component* c) {
    return GetComponentInPrefabChildren<T>(&detail::RequireObject(c, "GetComponentInPrefabChildren"));
}
// The same for a component type given by its descriptor (the type or one derived from it).
engine::Component* GetComponentInPrefabChildren(const engine::SceneObject* go, const engine::Type& type);

// Breadth-first from `go` itself, inactive objects included: each object's first component
// of the type.
template <class T>
    requires std::is_base_of_v<engine::Component, T>
std::vector<T*> GetComponentsInChildrenTiered(const engine::SceneObject* go) {
    const engine::SceneObject& from = detail::RequireObject(go, "GetComponentsInChildrenTiered");
    std::vector<T*> found;
    for (engine::Transform* t : detail::BreadthFirst(from.GetTransform()))
        if (T* c = t->Owner().GetComponent<T>()) found.push_back(c);
    return found;
}
template <class T>
    requires std::is_base_of_v<engine::Component, T>
std::vector<T*> GetComponentsInChildrenTiered(const engine::Component* c) {
    return GetComponentsInChildrenTiered<T>(&detail::RequireObject(c, "GetComponentsInChildrenTiered"));
}
std::vector<engine::Component*> GetComponentsInChildrenTiered(const engine::SceneObject* go, const engine::Type& type);

// The breadth-first collection of GetComponentsInChildrenTiered, from `t`'s scene object.
template <class T>
    requires std::is_base_of_v<engine::Component, T>
std::vector<T*> ChildrenOfType(const engine::Transform* t) {
    return GetComponentsInChildrenTiered<T>(&detail::RequireObject(t, "ChildrenOfType"));
}

// Depth-first, children in order, each child compared before its own descendants: the
// first descendant of `p` (not `p` itself) whose scene object is named exactly `name`.
engine::Transform* DescendantByName(const engine::Transform* p, std::string_view name);

// True when `parent`'s transform is `c`'s own transform or one of its ancestors (so an
// object counts as a child of itself).
bool IsChildOf(const engine::Component* c, const engine::SceneObject* parent);
bool IsChildOf(const engine::Component* c, const engine::Component* parent);

// Sets the layer (0..31) of `go` and of every object below it, inactive ones included.
void SetLayerOfHierarchy(engine::SceneObject* go, int layer);
void SetLayerOfHierarchy(engine::Component* c, int layer);

// Turns `t` by the shortest rotation that takes its current right (up) axis onto
// `direction`, on top of its rotation; a zero direction leaves it as it is.
void LookRightAt(engine::Transform* t, const engine::Vector3& direction);
void LookUpAt(engine::Transform* t, const engine::Vector3& direction);

// Gives `des` the world position and rotation of `sourc` and, with `scale`, the local
// scale `sourc` has relative to its own parent; with `parent`, moves `des` under
// `sourc`'s parent, keeping its world placement. Logs "Null destination" or "Null source"
// (and does nothing) for an empty or destroyed component.
void CopyState(engine::Component* des, const engine::Component* sourc, bool position = true, bool rotation = true,
               bool scale = true, bool parent = false);

// CopyState(child, parent, position, rotation, scale) and then makes `parent` the parent of
// `child` keeping its world placement (with the defaults: local position zero, local rotation
// identity). Logs "Null child" or "Null parent" (and does nothing) for an empty one.
void CopyAndParentTo(engine::Component* child, engine::Transform* parent, bool position = true, bool rotation = true,
                     bool scale = false);

// Sets the image's sprite and its colour: white for a sprite, fully transparent (0, 0, 0, 0)
// for an empty one, replacing any tint.
void SetSpriteNullable(engine::Image* image, engine::Ref<engine::Sprite> sprite);

// The layers that collide with `layer` by the physics settings: bit i is set when contacts
// between `layer` and layer i are not ignored. Errors as Physics::GetIgnoreLayerCollision.
int LayersCollisiveWith(int layer);

// A routine (for the caller to start) that deactivates `go` and destroys its hierarchy one
// object per frame, deepest first by the breadth-first order and `go` itself last: n
// objects take n frames, the first destruction asked in the step that starts the routine.
// Objects destroyed meanwhile by others are skipped (still taking their frame). Start it
// on a script outside the hierarchy: routines end when their object is deactivated.
engine::Routine DestroyOverTime(engine::SceneObject* go);
// The routine of `c`'s scene object.
engine::Routine DestroyOverTime(engine::Component* c);

}  // namespace velmora::UtilityExtensions
