/*
 * Turns game time into a position in the colour cycle each frame, blends the two neighbouring
 * colours there and writes the result to the material. OnFirstFrame settles the material first;
 * while there is none, or the list is empty, OnUpdate changes nothing.
 */
#include "presentation/color_cycler.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "presentation/animated_uv.h"

namespace velmora {

engine::Color ColorCycler::ColorAt(const std::vector<engine::Color>& colors, double p, int32_t* from, int32_t* to) {
    if (colors.empty() || !std::isfinite(p)) return engine::Color::White();
    const auto n = static_cast<int64_t>(colors.size());
    const double whole = std::floor(p);
    // Floored modulo, so that positions below 0 continue the cycle backwards.
    int64_t t = static_cast<int64_t>(std::fmod(whole, static_cast<double>(n)));
    if (t < 0) t += n;
    // The whole part of p picks the colour blended to, and the one before it, wrapping at the
    // start, is blended from. With 3 colours, p = 0.5 lies halfway from index 2 to index 0, while
    // p = -0.25 floors to -1 and gives index 1 to index 2 at 0.75.
    const int64_t f = t - 1 < 0 ? n - 1 : t - 1;
    if (from) *from = static_cast<int32_t>(f);
    if (to) *to = static_cast<int32_t>(t);
    return engine::Color::Lerp(colors[static_cast<size_t>(f)], colors[static_cast<size_t>(t)],
                               static_cast<float>(p - whole));
}

void ColorCycler::OnFirstFrame() {
    TakeMaterial(*this, material, "ColorCycler");
    fromColor_ = 0;
}

void ColorCycler::OnUpdate() {
    engine::Material* m = material.Get();
    if (!m || colors.empty()) return;
    const double p = engine::Time::GameTimeAsDouble() * colorsPerSecond + timeOffset;
    const engine::Color c = ColorAt(colors, p, &fromColor_, &toColor_);
    if (setFields.empty()) {
        m->MainColor(c);
        return;
    }
    for (const std::string& field : setFields) m->SetColor(field, c);
}

void RegisterColorCyclerTypes() {
    using C = ColorCycler;
    using engine::Access;
    engine::ReflectComponent<C>("ColorCycler")
        .Base<engine::Script>()
        .Field("colors", &C::colors)
        .Field("colorsPerSecond", &C::colorsPerSecond)
        .Field("material", &C::material)
        .Field("setFields", &C::setFields)
        .Field("timeOffset", &C::timeOffset)
        .Field("fromColor", &C::fromColor_, Access::NonPublic)
        .Field("toColor", &C::toColor_, Access::NonPublic);
}

}  // namespace velmora
