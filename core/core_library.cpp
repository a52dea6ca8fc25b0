/*
 * Describes the core library's types to the engine's type registry, components through
 * ReflectComponent and plain types through Reflect, with their bases, fields, properties and
 * annotations. The object serialiser works from these records: MakePlan in class_plan.cpp walks
 * the registered fields and looks for SerializableAttribute or CustomSerializationAttribute on the
 * type. A type with neither mark is not written by it, nor is one that derives from
 * engine::Object, whatever its marks.
 */
#include "core/core_library.h"

#include "core/annotations.h"
#include "core/extensions/resources.h"
#include "core/float_range.h"
#include "core/int_range.h"
#include "core/int_v3.h"
#include "core/persistent_debug_line.h"
#include "core/pool_master.h"
#include "core/seri_v3.h"
#include "core/serialization_attributes.h"
#include "core/show_bones.h"
#include "core/show_speed.h"
#include "core/velmora.h"
#include "core/vfx.h"
#include "engine/core/scene_object.h"

namespace velmora {

void RegisterCoreLibraryTypes() {
    using engine::ReflectComponent;
    ReflectComponent<Velmora>("Velmora").Base<engine::Script>();
    ReflectComponent<VelmoraBehaviour>("VelmoraBehaviour").Base<engine::Script>();
    engine::Reflect<VelmoraScriptable>("VelmoraScriptable").Base<engine::Object>();
    ReflectComponent<Pooler>("Pooler")
        .Base<VelmoraBehaviour>()
        .Field("startsInactive", &Pooler::startsInactive)
        .Field("usePooling", &Pooler::usePooling)
        .Field("isAvailable", &Pooler::isAvailable)
        .Annotate(HiddenInInspector{});
    ReflectComponent<DestroyAfterTime>("DestroyAfterTime").Base<engine::Script>().Field("time", &DestroyAfterTime::time);
    // Pooler's fields are not repeated here; the Base link ties them to this type.
    ReflectComponent<VFX>("VFX")
        .Base<Pooler>()
        .Field("destroyAfterTime", &VFX::destroyAfterTime)
        .Field("beginCountdownOnEnable", &VFX::beginCountdownOnEnable)
        .Method("ParentSuiciding", &VFX::ParentSuiciding);
    ReflectComponent<ParticleVFX>("ParticleVFX").Base<VFX>();
    ReflectComponent<SceneComment>("SceneComment").Base<engine::Component>();
    // The strings, not the C++ member names, become the text keys of the class plan, so changing
    // one changes the name that stored data is matched against.
    engine::Reflect<InspectorHelper>("InspectorHelper")
        .TypeAnnotate(SerializableAttribute{})
        .Field("inspectorOpen", &InspectorHelper::inspectorOpen)
        .Field("name", &InspectorHelper::name);
    engine::Reflect<InspectorLabel>("InspectorLabel").TypeAnnotate(SerializableAttribute{});
    UtilityExtensions::RegisterEngineResourceHelpers();
    // The helpers are a template instantiated per type, so a further pooled type needs a line of
    // its own.
    UtilityExtensions::RegisterResourceHelpers<Pooler>();
    UtilityExtensions::RegisterResourceHelpers<VFX>();
    engine::Reflect<FloatRange>("FloatRange")
        .TypeAnnotate(SerializableAttribute{}).Field("min", &FloatRange::min).Field("max", &FloatRange::max);
    // Integer and serialisable vectors, and the integer range.
    engine::Reflect<IntV3>("IntV3")
        .TypeAnnotate(SerializableAttribute{})
        .Field("x", &IntV3::x)
        .Field("y", &IntV3::y)
        .Field("z", &IntV3::z)
        .Property("sqrMagnitude", &IntV3::sqrMagnitude)
        .Property("normalized", &IntV3::normalized)
        .Property("flattened", &IntV3::flattened);
    // With a custom attribute that has both hooks, MakePlan stops before listing fields, so v3 is
    // stored through the hooks and not as a named field. The accessors are wrapped in lambdas
    // because x, y and z are each called both with and without an argument, and a bare member
    // pointer would not say which is meant.
    engine::Reflect<SeriV3>("SeriV3")
        .TypeAnnotate(CustomSerializationAttribute::For<SeriV3>())
        .Field("v3", &SeriV3::v3)
        .Property("x", [](const SeriV3& v) { return v.x(); }, [](SeriV3& v, float value) { v.x(value); })
        .Property("y", [](const SeriV3& v) { return v.y(); }, [](SeriV3& v, float value) { v.y(value); })
        .Property("z", [](const SeriV3& v) { return v.z(); }, [](SeriV3& v, float value) { v.z(value); });
    engine::Reflect<IntRange>("IntRange")
        .TypeAnnotate(SerializableAttribute{})
        .Field("min", &IntRange::min)
        .Field("max", &IntRange::max);
    engine::ReflectEnum<DisplayIf::DDIAType>("DisplayIf.DDIAType").Value("Bool", DisplayIf::DDIAType::Bool).Value("Enum", DisplayIf::DDIAType::Enum);
    // Diagnostics.
    ReflectComponent<PersistentDebugLine>("PersistentDebugLine").Base<engine::Script>();
    ReflectComponent<ShowSpeed>("ShowSpeed").Base<engine::Script>();
    ReflectComponent<ShowBones>("ShowBones").Base<engine::Script>().Field("always", &ShowBones::always);
}

}  // namespace velmora
