#pragma once
// The house advert: a picture that alternates between two textures every 2 game
// seconds and, when a press is released over it, opens the game's own store page.

#include <vector>

#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/render/texture.h"
#include "engine/widgets/image.h"
#include "engine/widgets/pointer_up_handler.h"

namespace cricket {

class Ad : public engine::Script, public engine::PointerUpHandler {
public:
    engine::Ref<engine::TextureImage> a1;              // the picture shown
    std::vector<engine::Ref<engine::Texture>> ad_tex;  // the two alternating textures

    // Shows the other of ad_tex[0] and ad_tex[1] when a1 shows one of them; any other
    // texture (or none) stays. Missing a1 or fewer than two textures: an error on the log.
    void Alternate();
    // Opens the store page (OutsidePages' "store" in the shipped pages file).
    void OpenStorePage();

    // A press released over the advert opens the store page.
    void OnPointerUp(engine::Vector2 screenPoint) override;

protected:
    // Runs Alternate every 2 game seconds, the first time 2 seconds from now.
    void OnFirstFrame() override;

private:
    bool reported_ = false;  // the wiring error was logged once already
};

// Registers Ad (part of RegisterMainMenuTypes).
void RegisterAdType();

}  // namespace cricket
