/*
 * Describes the engine's built-in types to the reflection registry: each type's base and, for the
 * transforms, the stored fields. Base types are registered ahead of the types that name them, from
 * Object down to RectTransform.
 */
#include "engine/core/core_types.h"

#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/core/rect_transform.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"

namespace engine {

void RegisterCoreTypes() {
    RegisterMathTypes();
    // Registered through accessors, so reflected reads and writes go through Name() and not
    // straight to a member.
    Reflect<Object>("Object").Property(
        "name", [](const Object& o) { return o.Name(); }, [](Object& o, std::string v) { o.Name(std::move(v)); });
    Reflect<GameObject>("GameObject").Base<Object>();
    Reflect<Component>("Component").Base<Object>();
    Reflect<Behaviour>("Behaviour").Base<Component>();
    Reflect<Script>("Script").Base<Behaviour>();
    // Copying a hierarchy goes by the registered fields, so a new Transform member that copies
    // should keep needs an entry here.
    Reflect<Transform>("Transform")
        .Base<Component>()
        .Field("localPosition", &Transform::localPosition_, Access::NonPublic)
        .Field("localRotation", &Transform::localRotation_, Access::NonPublic)
        .Field("localScale", &Transform::localScale_, Access::NonPublic);
    Reflect<RectTransform>("RectTransform")
        .Base<Transform>()
        .Field("anchorMin", &RectTransform::anchorMin_, Access::NonPublic)
        .Field("anchorMax", &RectTransform::anchorMax_, Access::NonPublic)
        .Field("pivot", &RectTransform::pivot_, Access::NonPublic)
        .Field("sizeDelta", &RectTransform::sizeDelta_, Access::NonPublic)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_, Access::NonPublic);
    RegisterPersistentCallTypes();
}

}  // namespace engine
