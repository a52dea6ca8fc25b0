#pragma once
// Textures: images in memory with pixel access. Pixel (0, 0) is the lower-left corner.
// Changes to the pixels reach the screen after Apply().
//
// A texture keeps one copy of its pixels, in the drawing format (Texels: ARGB words, rows
// from the top), which the software picture samples as it is and a window's renderer
// uploads as it is; the Color32 accessors convert on the way in and out.
//
// A texture may be made over pending pixels (an image file not yet decoded): its size
// is known at once and its pixels arrive on the first pixel access, so that loading a
// scene does not decode images nobody has drawn yet.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

// Pixels made when first needed by a decoder that may run on any thread: ahead of use on
// a background thread (Prepare), or by the texture itself when it needs them (Take).
class PendingPixels {
public:
    // The decoder's answer: the texels (see Texture::Texels), or an error naming the
    // source (and, when the decoder has them, texels to show instead).
    struct Result {
        std::vector<uint32_t> texels;
        std::string error;
    };
    // `decode` must be safe on any thread, also while another call of it runs.
    explicit PendingPixels(std::function<Result()> decode);

    // Decodes ahead of use (any thread); does nothing when decoded, being decoded or taken.
    void Prepare();
    // True once nothing is left to decode ahead: a decode has finished, or Take has run.
    bool Ready() const;
    // The pixels, once: a finished decode's, else decoded on this thread (never waiting
    // for a Prepare in progress, whose result is then dropped). Later calls answer empty.
    Result Take();

private:
    std::function<Result()> decode_;
    mutable std::mutex mutex_;
    bool started_ = false, done_ = false, taken_ = false;
    Result result_;
};

// A colour as a texel of the drawing format (an ARGB word, alpha in the top byte), and back.
constexpr uint32_t ToTexel(Color32 c) {
    return uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | uint32_t{c.b};
}
constexpr Color32 FromTexel(uint32_t t) {
    return Color32(static_cast<uint8_t>(t >> 16), static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(t),
                   static_cast<uint8_t>(t >> 24));
}

class Texture : public Object {
public:
    enum class FilterMode : int32_t { Point = 0, Bilinear = 1 };

    // A texture of `width` × `height` transparent black pixels (sizes below 1 become 1).
    Texture(std::string name, int width, int height);
    // A texture of `width` × `height` whose pixels come from `pending` on the first pixel
    // access (GetPixel, SetPixel, Pixels, Texels). A decode that fails logs its error
    // (one that answers the wrong number of texels, one naming the texture) and leaves
    // transparent black pixels, or the texels it answered beside its error when they fill
    // the texture (a placeholder's).
    Texture(std::string name, int width, int height, std::shared_ptr<PendingPixels> pending);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // True while the pixels have not arrived from the pending decode.
    bool PixelsPending() const { return pending_ != nullptr; }
    // The pixel at (x, y); coordinates outside the texture are clamped to its edge.
    Color32 GetPixel(int x, int y) const;
    // Pixels outside the texture are ignored.
    void SetPixel(int x, int y, Color32 color);
    // A copy of the pixels, row by row from the bottom row, left to right.
    std::vector<Color32> Pixels() const;
    // Replaces every pixel; the count must be Width() × Height() (InvalidOperation otherwise).
    void SetPixels(const std::vector<Color32>& pixels);
    // The pixels themselves, in the drawing format: ARGB words (ToTexel), rows from the top,
    // left to right. The reference stays good until the pixels are next changed.
    const std::vector<uint32_t>& Texels() const { return *SharedTexels(); }
    // The same pixels for the drawing to keep until the next Apply(): a change made while
    // the drawing keeps them goes to a copy of its own, so that what is drawn stays as it
    // was when last applied (one copy, the drawing's, for a texture nobody changes).
    std::shared_ptr<const std::vector<uint32_t>> SharedTexels() const {
        if (pending_) Resolve();
        return texels_;
    }
    // Replaces every pixel with `texels` in the drawing format; the count must be
    // Width() × Height() (InvalidOperation otherwise).
    void SetTexels(std::vector<uint32_t> texels);
    // Marks the pixels as changed, so that drawing uses the new ones.
    void Apply() { ++version_; }
    // Rises with every Apply(); drawing back ends re-upload when it changed.
    uint64_t Version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;

private:
    // Brings in the pending pixels (logging a failed decode).
    void Resolve() const;
    // The pixels to change in place: a copy of their own while the drawing keeps them.
    std::vector<uint32_t>& Writable();

    int width_;
    int height_;
    // Filled from pending_ on first access; both change under const access.
    mutable std::shared_ptr<std::vector<uint32_t>> texels_;
    mutable std::shared_ptr<PendingPixels> pending_;
    uint64_t version_ = 1;
};

}  // namespace engine
