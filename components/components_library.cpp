/*
 * Gives the type registry the names, base types, fields and methods of the scene behaviours. The
 * function describes five components itself and then calls the layout and motion registration
 * functions for the rest. Each enum is described ahead of the component whose fields hold it.
 */
#include "components/components_library.h"

#include "components/layout_components.h"
#include "components/motion_components.h"
#include "components/set_active_on_start.h"
#include "components/suicide_on_start.h"

namespace velmora {

void RegisterComponentTypes() {
    // The strings are registered names separate from the C++ identifiers, so renaming an
    // enumerator here leaves its registered name unchanged until the string is edited too.
    engine::ReflectEnum<SuicideOnStart::Timing>("SuicideOnStart.Timing")
        .Value("Creation", SuicideOnStart::Timing::Creation)
        .Value("FirstFrame", SuicideOnStart::Timing::FirstFrame)
        .Value("PerFrame", SuicideOnStart::Timing::PerFrame)
        .Value("Enabled", SuicideOnStart::Timing::Enabled);
    engine::ReflectEnum<SuicideOnStart::Action>("SuicideOnStart.Action")
        .Value("Destroy", SuicideOnStart::Action::Destroy)
        .Value("Disable", SuicideOnStart::Action::Disable);
    engine::ReflectComponent<SuicideOnStart>("SuicideOnStart")
        .Base<engine::Script>()
        .Field("timing", &SuicideOnStart::timing)
        .Field("action", &SuicideOnStart::action)
        .Method("Go", &SuicideOnStart::Go);
    engine::ReflectComponent<SetActiveOnStart>("SetActiveOnStart")
        .Base<engine::Script>()
        .Field("setActive", &SetActiveOnStart::setActive)
        .Field("setInactive", &SetActiveOnStart::setInactive);
    // Registered with its base alone, as no field or method of its own is exposed.
    engine::ReflectComponent<DontDestroyOnLoad>("DontDestroyOnLoad").Base<engine::Script>();
    engine::ReflectComponent<SetRenderQueueOfChildren>("SetRenderQueueOfChildren")
        .Base<engine::Script>()
        .Field("ensureAbove", &SetRenderQueueOfChildren::ensureAbove)
        .Field("waitFrames", &SetRenderQueueOfChildren::waitFrames);
    engine::ReflectComponent<WhileActiveAlsoEnable>("WhileActiveAlsoEnable")
        .Base<engine::Script>()
        .Field("targets", &WhileActiveAlsoEnable::targets);
    // The layout classes befriend this function, which lets it take the addresses of their private
    // fields; that registration could not be written here.
    RegisterLayoutComponentTypes();
    RegisterMotionComponentTypes();
}

}  // namespace velmora
