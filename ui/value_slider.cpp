/*
 * Turns touches and steps into a whole number and shows it on the widgets. OnUpdate looks for a
 * new touch that Grabs accepts, follows it by its finger id, converts its x with ValueAt and
 * stores the result through Value, which clamps it and calls Show. Steps pass through Value as
 * well, so both kinds of change obey the same limits.
 */
#include "ui/value_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rectangle_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/reflect/registry.h"
#include "engine/widgets/widget_system.h"

namespace velmora {

void ValueSlider::Value(std::int32_t value) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; with minimum 10 and maximum 5 the value becomes 10.
    value_ = std::clamp(value, minimum, std::max(minimum, maximum));
    Show();
}

void ValueSlider::StepUp() { Value(value_ + step); }

void ValueSlider::StepDown() { Value(value_ - step); }

void ValueSlider::OnEnable() { Show(); }

// Drops the hold, so after enabling again a touch must begin anew on the track before it drags.
void ValueSlider::OnDisable() { finger_ = -1; }

void ValueSlider::Show() const {
    // At least 1, so that an equal minimum and maximum do not divide by zero.
    const float range = static_cast<float>(std::max(1, maximum - minimum));
    const float at = std::clamp(static_cast<float>(value_ - minimum) / range, 0.0f, 1.0f);
    if (engine::SceneObject* f = fill.Get())
        if (engine::RectangleTransform* r = f->GetRectangleTransform()) r->AnchorMax({at, r->AnchorMax().y});
    if (engine::SceneObject* k = knob.Get())
        if (engine::RectangleTransform* r = k->GetRectangleTransform()) {
            // Both anchors get the same x, so the knob moves without being stretched.
            r->AnchorMin({at, r->AnchorMin().y});
            r->AnchorMax({at, r->AnchorMax().y});
        }
    if (engine::Text* t = label.Get()) t->text = std::to_string(value_) + unit;
}

std::int32_t ValueSlider::ValueAt(float screenX) const {
    engine::Image* t = track.Get();
    engine::RectangleTransform* r = t ? t->Rect() : nullptr;
    if (!r) return value_;
    engine::Vector3 corners[4];
    r->GetWorldCorners(corners);
    const float left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    if (right <= left) return value_;
    const float at = std::clamp((screenX - left) / (right - left), 0.0f, 1.0f);
    // With a track from x 200 to 600 and a range of 0 to 100, x 520 gives 320 / 400 = 0.8 and so
    // 80; lround takes the nearest whole number.
    return minimum + static_cast<std::int32_t>(std::lround(at * static_cast<float>(maximum - minimum)));
}

bool ValueSlider::Grabs(engine::Vector2 screenPoint) const {
    engine::Image* t = track.Get();
    const engine::WidgetSystem* widgets = engine::World::Current().GetSubsystem<engine::WidgetSystem>();
    if (!t || !widgets) return false;
    const engine::DrawnWidget* hit = widgets->Raycast(screenPoint);
    if (!hit) return false;
    const engine::Transform& at = hit->Owner().GetTransform();
    const engine::Transform& own = t->Owner().GetTransform();
    // A hit on a widget nested in the track counts too, while one lying on top from elsewhere
    // blocks the press.
    return &at == &own || at.IsChildOf(own);
}

void ValueSlider::OnUpdate() {
    using engine::Input;
    using engine::TouchPhase;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const engine::Touch touch = Input::GetTouch(i);
        if (finger_ < 0 && touch.phase == TouchPhase::Began && Grabs(touch.position)) finger_ = touch.fingerId;
        if (touch.fingerId != finger_) continue;
        // Comes before the check for the touch's end, so the position at release still counts.
        Value(ValueAt(touch.position.x));
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) finger_ = -1;
    }
    // A hold whose end this frame did not report (the touches went away) lets go.
    if (finger_ >= 0) {
        bool held = false;
        for (int i = 0; i < Input::TouchCount(); ++i) held = held || Input::GetTouch(i).fingerId == finger_;
        if (!held) finger_ = -1;
    }
}

void RegisterValueSliderType() {
    engine::ReflectComponent<ValueSlider>("ValueSlider")
        .Base<engine::Script>()
        .Field("track", &ValueSlider::track)
        .Field("fill", &ValueSlider::fill)
        .Field("knob", &ValueSlider::knob)
        .Field("label", &ValueSlider::label)
        .Field("unit", &ValueSlider::unit)
        .Field("minimum", &ValueSlider::minimum)
        .Field("maximum", &ValueSlider::maximum)
        .Field("step", &ValueSlider::step)
        .Method("StepUp", &ValueSlider::StepUp)
        .Method("StepDown", &ValueSlider::StepDown);
}

}  // namespace velmora
