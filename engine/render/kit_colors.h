#pragma once
// Team kit colours: one shared material per side recolours every figure drawn with it.
//
// A figure texture may carry a kit mask: a second texture of the same size whose red,
// green and blue channels weigh how much of each pixel is the kit's primary colour,
// secondary colour and skin (0 = none, 255 = all; weights above 255 in total are scaled
// down to it). Where the mask is black the figure keeps its own colour.
//
// When a masked texture is drawn with a material that has any of the colours
// "_Primary", "_Secondary" or "_Skin" (unset ones count as white), the drawing uses a
// tinted copy: each pixel's colour multiplied by
//     (1 - p - s - k) * white + p * _Primary + s * _Secondary + k * _Skin,
// alpha kept (times the colours' weighted alpha). Figure art is therefore painted in
// light greys where kit colours go. The copy is baked once per (texture, material) and
// baked again only when the material's kit colours or the texture or mask pixels change
// (Apply), so changing the shared material recolours every figure of that side in the
// next frame, at the cost of one bake.

#include <cstdint>
#include <memory>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

class Material;
class Texture;

class KitColors {
public:
    static constexpr const char* kPrimary = "_Primary";
    static constexpr const char* kSecondary = "_Secondary";
    static constexpr const char* kSkin = "_Skin";

    // Gives `texture` its kit mask (nullptr removes it). A mask of another size is
    // refused with an error on the log.
    static void SetMask(const Texture& texture, const Texture* mask);
    // The texture's kit mask, or nullptr.
    static const Texture* MaskOf(const Texture& texture);
    // True when `material` sets any kit colour.
    static bool HasKitColors(const Material& material);
    // The recoloured pixels of `texture` under `mask` and `material`'s kit colours.
    static std::vector<Color32> Bake(const Texture& texture, const Texture& mask, const Material& material);

    // The baked copies a back end draws from; owned by it.
    class Cache {
    public:
        Cache();
        ~Cache();
        // The texture to draw for `texture` drawn with `material`: a tinted copy when the
        // texture has a mask and the material kit colours, else `texture` itself.
        const Texture* Resolve(const Texture* texture, const Material* material);
        // Number of bakes so far (each change of kit colours costs one per texture).
        int64_t BakeCount() const { return bakes_; }
        // Forgets copies whose texture or material is gone.
        void Prune();

    private:
        struct Entry;
        std::map<std::pair<ObjectId, ObjectId>, std::unique_ptr<Entry>> entries_;  // by (texture, material)
        int64_t bakes_ = 0;
    };
};

}  // namespace engine
