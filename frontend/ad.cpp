#include "frontend/ad.h"

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "frontend/outside_pages.h"

namespace cricket {

namespace {
constexpr float kPeriod = 2.0f;  // game seconds between pictures
}  // namespace

void Ad::OnFirstFrame() { CallRepeating("Ad", kPeriod, kPeriod); }

void Ad::Alternate() {
    engine::TextureImage* image = a1.Get();
    if (image == nullptr || ad_tex.size() < 2) {
        // Every 2 seconds: one line is enough.
        if (!reported_)
            engine::Log::Error("Ad on '" + Owner().Name() + "': " +
                               (image == nullptr ? std::string("a1 is not set") : "ad_tex needs two textures"));
        reported_ = true;
        return;
    }
    engine::Texture* shown = image->texture.Get();
    if (shown == nullptr) return;
    if (shown == ad_tex[0].Get()) image->texture = ad_tex[1];
    else if (shown == ad_tex[1].Get()) image->texture = ad_tex[0];
}

void Ad::OpenStorePage() { OutsidePages::Open(OutsidePages::kStore); }

void Ad::OnPointerUp(engine::Vector2) { OpenStorePage(); }

void RegisterAdType() {
    engine::ReflectComponent<Ad>("Ad")
        .Base<engine::Script>()
        .Field("a1", &Ad::a1)
        .Field("ad_tex", &Ad::ad_tex)
        .Method("Ad", &Ad::Alternate)
        .Method("OpenStorePage", &Ad::OpenStorePage);
}

}  // namespace cricket
