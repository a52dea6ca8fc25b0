#pragma once
// A slider on the interface widgets: a whole number between `minimum` and `maximum`, shown
// by a fill that grows from the track's left edge, a knob at the value and a label
// ("80%"). A press on the track (mouse or finger) sets the value at the pointer and drags
// it while held; StepUp and StepDown move it by `step` (for buttons and keys).
//
// The object carrying it holds the track: the top-most pressable widget under a press must
// be the track or lie inside it for the press to grab the slider.

#include <cstdint>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace velmora {

class ValueSlider : public engine::Script {
public:
    engine::Ref<engine::Image> track;            // where presses land; spans the range
    engine::Ref<engine::SceneObject> fill;       // its right anchor follows the value
    engine::Ref<engine::SceneObject> knob;       // its anchors sit at the value
    engine::Ref<engine::Text> label;             // "<value><unit>"
    std::string unit = "%";
    std::int32_t minimum = 0;
    std::int32_t maximum = 100;
    std::int32_t step = 5;

    std::int32_t Value() const { return value_; }
    // Sets the value, clamped to [minimum, maximum], and shows it.
    void Value(std::int32_t value);
    // The value plus or minus `step`.
    void StepUp();
    void StepDown();
    // True while a press holds the slider.
    bool Dragging() const { return finger_ >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Show() const;
    // The value under a screen point, from the track's left to its right edge.
    std::int32_t ValueAt(float screenX) const;
    // True when the top-most pressable widget at the point is the track or inside it.
    bool Grabs(engine::Vector2 screenPoint) const;

    std::int32_t value_ = 100;
    std::int64_t finger_ = -1;  // the touch (the mouse is touch 0) holding the slider, -1 for none
};

void RegisterValueSliderType();

}  // namespace velmora
