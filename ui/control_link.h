#pragma once
// A reference by name to an input control of CustomInput (ui/custom_input.h): a control
// set's name and a control's name within it.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

struct ControlLink {
    std::string set;      // name of a control set; empty means "no control"
    std::string control;  // name of a control within that set
    // Only used in Game Menu Items. Determines which direction of an axis will trigger the
    // Game Menu Item: 0 triggers on a key press, otherwise the axis direction (+1 or -1).
    int32_t axisEdge = 0;

    ControlLink() = default;
    ControlLink(std::string set_, std::string control_) : set(std::move(set_)), control(std::move(control_)) {}

    // Names of the control sets of the first CustomInput in the loaded scenes, in order;
    // empty when there is none.
    std::vector<std::string> GetSets() const;
    // Names of the controls of every control set of that CustomInput named `set`, in
    // order; empty when `set` is empty or there is no CustomInput.
    std::vector<std::string> GetControls() const;
};

// Registers ControlLink with the type registry.
void RegisterControlLinkType();

}  // namespace velmora
