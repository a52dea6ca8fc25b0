#pragma once
// Cycles a material colour through a list, blending linearly from each colour to the
// next; the cycle position is game time × colorsPerSecond + timeOffset, so the colour
// at a given time does not depend on the frame rate. The material is the one set on the
// component or, when none is, the own renderer's per-object instance.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/math/color.h"
#include "engine/render/material.h"

namespace velmora {

class ColorCycler : public engine::Script {
public:
    std::vector<engine::Color> colors;       // the cycle; empty = nothing is set
    float colorsPerSecond = 1.0f;            // colours advanced per game second
    engine::Ref<engine::Material> material;  // taken from the own renderer before the first frame, if unset
    std::vector<std::string> setFields;      // colour properties set; empty = the main colour
    float timeOffset = 0.0f;                 // added to the cycle position, in colours

    // The blend at cycle position `p` (any real number: a negative one runs the cycle
    // backwards), with the indices blended from and to. White for an empty list.
    static engine::Color ColorAt(const std::vector<engine::Color>& colors, double p, int32_t* from = nullptr,
                                 int32_t* to = nullptr);

protected:
    // Before the first frame, so that fields set right after adding the component count.
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    friend void RegisterColorCyclerTypes();

    int32_t fromColor_ = 0;  // index blended from
    int32_t toColor_ = 0;    // index blended to
};

void RegisterColorCyclerTypes();

}  // namespace velmora
