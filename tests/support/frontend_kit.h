#pragma once
// Small helpers shared by the front end's tests: pressing a registered operation as a
// scene's button does, reading the advert stand-ins' history from a mark on, and making
// picture arrays and image widgets for the picture selectors.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/stored_call.h"
#include "engine/adverts/advert_services.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/widgets/image.h"

namespace engine::testing {

// Calls the registered operation `method` of `target` by name, as a scene's button does.
inline void Press(Component& target, const std::string& method) {
    StoredCall call;
    call.target = &target;
    call.method = method;
    call.Invoke();
}

// The loads and shows of the advert stand-ins since the last Mark.
class AdvertHistory {
public:
    void Mark() { mark_ = AdvertServices::History().size(); }
    std::vector<std::string> Since() const {
        const auto& h = AdvertServices::History();
        return {h.begin() + static_cast<std::ptrdiff_t>(mark_), h.end()};
    }

private:
    size_t mark_ = 0;
};

// `count` 8x8 sprites cut side by side from `texture`.
inline std::vector<Ref<Sprite>> Pictures(Texture& texture, int count) {
    std::vector<Ref<Sprite>> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(&Sprite::Create(texture, Rect(8.0f * static_cast<float>(i), 0, 8, 8)));
    return out;
}

// An image widget on a new object with a rectangle transform.
inline Image& ImageNamed(const char* name) { return SceneObject::Create(name, true).AddComponent<Image>(); }

}  // namespace engine::testing
