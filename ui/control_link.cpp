/*
 * Lists the control set and control names a ControlLink can choose from, reading them from the
 * scene's CustomInput component, and registers both lists beside the fields they serve.
 */
#include "ui/control_link.h"

#include "core/annotations.h"
#include "core/serialization_attributes.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/registry.h"
#include "ui/custom_input.h"

namespace velmora {

std::vector<std::string> ControlLink::GetSets() const {
    std::vector<std::string> names;
    // Reads the component's own controlSets rather than the CustomInput::control registry, so
    // names are available before OnFirstFrame has registered them.
    if (auto* input = engine::SceneObject::FindFirst<CustomInput>(true))
        for (const auto& s : input->controlSets)
            if (s) names.push_back(s->name);
    return names;
}

std::vector<std::string> ControlLink::GetControls() const {
    std::vector<std::string> names;
    if (set.empty()) return names;
    if (auto* input = engine::SceneObject::FindFirst<CustomInput>(true))
        for (const auto& s : input->controlSets)
            if (s && s->name == set)
                for (const auto& c : s->controls)
                    if (c) names.push_back(c->name);
    return names;
}

void RegisterControlLinkType() {
    // The strings given to ChooseStringFromList match the property names registered below; rename
    // them together.
    engine::Reflect<ControlLink>("ControlLink")
        .TypeAnnotate(SerializableAttribute{})
        .Field("set", &ControlLink::set)
        .Annotate(ChooseStringFromList("GetSets", true))
        .Field("control", &ControlLink::control)
        .Annotate(ChooseStringFromList("GetControls", true))
        .Field("axisEdge", &ControlLink::axisEdge)
        .Property("GetSets", &ControlLink::GetSets)
        .Property("GetControls", &ControlLink::GetControls);
}

}  // namespace velmora
