// Textures over pending pixels: decoded once on first pixel access, ahead of use on
// another thread, and failed decodes.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "engine/base/errors.h"
#include "engine/render/texture.h"
#include "support/engine_fixture.h"

namespace engine::testing {
namespace {

using Result = PendingPixels::Result;

// A 2×1 picture: red then green along the bottom row.
const std::vector<Color32> kRedGreen{Color32(255, 0, 0, 255), Color32(0, 255, 0, 255)};
// Texels start with the top row and pixels with the bottom one, but with a single row both orders
// agree, so this result can be compared directly with kRedGreen.
Result RedGreen() { return {{ToTexel(kRedGreen[0]), ToTexel(kRedGreen[1])}, ""}; }

class TextureTest : public EngineTest {
protected:
    // A pending 2×1 texture whose decoder counts its runs in `decodes`.
    std::unique_ptr<Texture> Pending(std::function<Result()> decode = RedGreen) {
        // The decoder holds the fixture's `this` for the counter and its own copy of `decode`.
        // What `decode` itself captures by reference must outlive the last possible decode.
        pending = std::make_shared<PendingPixels>([this, decode] {
            ++decodes;
            return decode();
        });
        return std::make_unique<Texture>("pic", 2, 1, pending);
    }
    // The pixels behind the texture made last. Tests call Prepare, Ready and Take on them
    // directly, as a loader on another thread would.
    std::shared_ptr<PendingPixels> pending;
    // Atomic because two decodes may run at the same time on different threads.
    std::atomic<int> decodes{0};
};

TEST_F(TextureTest, PendingPixelsDecodeOnceOnTheFirstPixelAccess) {
    // Every pixel access brings the pixels in, and a write keeps the other decoded pixels.
    const std::vector<std::pair<const char*, std::function<void(Texture&)>>> accesses = {
        {"Pixels", [](Texture& t) { EXPECT_EQ(t.Pixels(), kRedGreen); }},
        {"GetPixel", [](Texture& t) { EXPECT_EQ(t.GetPixel(1, 0), Color32(0, 255, 0, 255)); }},
        {"SetPixel", [](Texture& t) {
             // The write is the first access here, so the red read next can only have come from a
             // decode that the write itself set off.
             t.SetPixel(1, 0, Color32(0, 0, 255, 255));
             EXPECT_EQ(t.GetPixel(0, 0), Color32(255, 0, 0, 255));
             EXPECT_EQ(t.GetPixel(1, 0), Color32(0, 0, 255, 255));
         }},
    };
    for (const auto& [name, access] : accesses) {
        // The accesses share one fixture, so the count starts again for each.
        decodes = 0;
        auto texture = Pending();
        EXPECT_EQ(texture->Width(), 2) << name;
        EXPECT_EQ(texture->Height(), 1) << name;
        EXPECT_TRUE(texture->PixelsPending()) << name;
        EXPECT_EQ(decodes, 0) << name << ": the size needs no decode";
        access(*texture);
        EXPECT_FALSE(texture->PixelsPending()) << name;
        texture->Pixels();
        texture->GetPixel(0, 0);
        EXPECT_EQ(decodes, 1) << name;
    }
}

TEST_F(TextureTest, TexelsAreTheDrawingFormatOfThePixels) {
    // Pixels count rows from the bottom, texels from the top, as ARGB words.
    Texture texture("pic", 2, 2);
    const Color32 a(1, 2, 3, 4), b(5, 6, 7, 8), c(9, 10, 11, 12), d(13, 14, 15, 16);
    texture.SetPixels({a, b, c, d});
    // Pixel c, at (0, 1), is the top left and so the first texel: alpha 12, red 9, green 10 and
    // blue 11 make 0x0C090A0B.
    EXPECT_EQ(texture.Texels(), (std::vector<uint32_t>{0x0C090A0Bu, 0x100D0E0Fu, 0x04010203u, 0x08050607u}));
    EXPECT_EQ(texture.GetPixel(0, 1), c);
    texture.SetPixel(1, 1, a);
    EXPECT_EQ(texture.Texels()[1], ToTexel(a)) << "the top row's right texel";
    EXPECT_EQ(texture.Pixels(), (std::vector<Color32>{a, b, c, a}));
    // The top row is now d, c and the bottom row b, a. Read from the bottom, the pixels are b, a,
    // d, c.
    texture.SetTexels({ToTexel(d), ToTexel(c), ToTexel(b), ToTexel(a)});
    EXPECT_EQ(texture.Pixels(), (std::vector<Color32>{b, a, d, c}));
    EXPECT_THROW(texture.SetTexels({0u}), InvalidOperation);
}

TEST_F(TextureTest, ChangesGoToACopyOnlyWhileTheDrawingKeepsThePixels) {
    const Color32 blue(0, 0, 255, 255);
    Texture texture("pic", 2, 1);
    texture.SetPixels(kRedGreen);
    // While this pointer lives, the texture shares its storage with a second owner, so the next
    // write must go to a new vector.
    const std::shared_ptr<const std::vector<uint32_t>> kept = texture.SharedTexels();
    EXPECT_EQ(&texture.Texels(), kept.get()) << "one copy while nothing changes";
    texture.SetPixel(0, 0, blue);
    EXPECT_EQ(*kept, RedGreen().texels) << "what is drawn stays as applied";
    EXPECT_EQ(texture.GetPixel(0, 0), blue);
    // After that write the texture alone owns its vector. An unchanged address after the next
    // write shows that nothing was copied.
    const std::vector<uint32_t>* own = &texture.Texels();
    texture.SetPixel(1, 0, blue);
    EXPECT_EQ(&texture.Texels(), own) << "a copy nobody keeps changes in place";
    EXPECT_EQ(texture.Pixels(), (std::vector<Color32>{blue, blue}));
}

TEST_F(TextureTest, SettingEveryPixelSkipsTheDecode) {
    auto texture = Pending();
    const uint64_t version = texture->Version();
    texture->SetPixels({Color32(1, 2, 3, 4), Color32(5, 6, 7, 8)});
    EXPECT_EQ(texture->GetPixel(1, 0), Color32(5, 6, 7, 8));
    // All pixels were replaced, so the pending ones were never needed, not even for the read that
    // followed.
    EXPECT_EQ(decodes, 0);
    EXPECT_EQ(texture->Version(), version) << "only Apply marks a change";
    EXPECT_THROW(Pending()->SetPixels({Color32()}), InvalidOperation) << "the count is checked before any decode";
}

TEST_F(TextureTest, ADecodeAheadIsTakenWithoutDecodingAgain) {
    auto texture = Pending();
    std::thread ahead([this] { pending->Prepare(); });
    // Joining first makes sure that the decode has finished before Ready is asked.
    ahead.join();
    EXPECT_TRUE(pending->Ready());
    // A second Prepare finds the result there and does not run the decoder again.
    pending->Prepare();
    EXPECT_EQ(texture->Pixels(), kRedGreen);
    EXPECT_EQ(decodes, 1);
    EXPECT_TRUE(pending->Take().texels.empty()) << "the pixels are handed over once";
}

TEST_F(TextureTest, FirstUseNeverWaitsForADecodeInProgressElsewhere) {
    // The first decode (on the other thread) is held until the texture has its pixels.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> begun;
    std::atomic<bool> first{true};
    auto texture = Pending([&] {
        // The exchange lets exactly one run take this branch. Waiting for `begun` before the
        // texture is used makes that the run on the other thread.
        if (first.exchange(false)) {
            begun.set_value();
            released.wait();
            // A colour other than red and green, so that a late result taken by mistake would
            // show.
            return Result{{ToTexel(Color32(9, 9, 9, 9)), ToTexel(Color32(9, 9, 9, 9))}, ""};
        }
        return RedGreen();
    });
    std::thread ahead([this] { pending->Prepare(); });
    begun.get_future().wait();
    // These checks do not end the test on failure, so the thread is still released and joined;
    // destroying a joinable thread would terminate the program.
    EXPECT_FALSE(pending->Ready());
    // The other decode is released only after this line, so a texture that waited for it would
    // hang here. It decodes for itself instead, which makes the count 2.
    EXPECT_EQ(texture->Pixels(), kRedGreen);
    release.set_value();
    ahead.join();
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(texture->Pixels(), kRedGreen) << "the late result is dropped";
}

TEST_F(TextureTest, AFailedDecodeLogsOnceAndLeavesTransparentBlack) {
    struct Case {
        Result result;
        const char* error;
    };
    // The first decode reports an error itself; the second gives one texel where 2 × 1 = 2 are
    // needed, which the texture notices and reports.
    for (const Case& c : {Case{{{}, "Resources: cannot read the image pic.png: broken"},
                               "Resources: cannot read the image pic.png: broken"},
                          Case{{{ToTexel(Color32(1, 1, 1, 1))}, ""}, "Texture pic: the image gave 1 pixels for 2x1"}}) {
        log.Clear();
        auto texture = Pending([&] { return c.result; });
        EXPECT_EQ(texture->GetPixel(0, 0), Color32(0, 0, 0, 0)) << c.error;
        // The failed picture keeps its full size, and this second access must add no further line
        // to the log.
        EXPECT_EQ(texture->Pixels().size(), 2u) << c.error;
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.error});
    }
}

}  // namespace
}  // namespace engine::testing
