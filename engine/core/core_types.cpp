/*
 * Describes the core object and component types to the reflection registry, so that code holding
 * only a Type can reach their bases and fields, as the field copy in copy.cpp does. Math types are
 * registered before the transforms whose fields use them, and each base before the types that name
 * it.
 */
#include "engine/core/core_types.h"

#include "engine/core/scene_object.h"
#include "engine/core/stored_call.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"

namespace engine {

void RegisterCoreTypes() {
    RegisterMathTypes();
    Reflect<Object>("Object").Property(
        "name", [](const Object& o) { return o.Name(); }, [](Object& o, std::string v) { o.Name(std::move(v)); });
    Reflect<SceneObject>("SceneObject").Base<Object>();
    Reflect<Component>("Component").Base<Object>();
    Reflect<SwitchableComponent>("SwitchableComponent").Base<Component>();
    Reflect<Script>("Script").Base<SwitchableComponent>();
    // The parent link is not among the fields, so a field copy leaves the target where it stands
    // in the hierarchy.
    Reflect<Transform>("Transform")
        .Base<Component>()
        .Field("localPosition", &Transform::localPosition_, Access::NonPublic)
        .Field("localRotation", &Transform::localRotation_, Access::NonPublic)
        .Field("localScale", &Transform::localScale_, Access::NonPublic);
    Reflect<RectangleTransform>("RectangleTransform")
        .Base<Transform>()
        .Field("anchorMin", &RectangleTransform::anchorMin_, Access::NonPublic)
        .Field("anchorMax", &RectangleTransform::anchorMax_, Access::NonPublic)
        .Field("pivot", &RectangleTransform::pivot_, Access::NonPublic)
        .Field("sizeDelta", &RectangleTransform::sizeDelta_, Access::NonPublic)
        .Field("anchoredPosition", &RectangleTransform::anchoredPosition_, Access::NonPublic);
    RegisterStoredCallTypes();
}

}  // namespace engine
