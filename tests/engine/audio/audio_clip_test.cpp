// Sound files from damaged or hostile bytes: each header that claims more than the file holds or
// more than a sound may be is refused, naming the file and the reason, before anything is reserved
// for it. (Sound files that load: tests/engine/assets.)

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/audio/audio_fixture.h"
#include "engine/audio/audio_clip.h"

namespace engine::testing {
namespace {

// `bytes` with the 32-bit little-endian number at `at` replaced.
std::string With32(std::string bytes, size_t at, uint32_t value) {
    std::string number;
    Put32(number, value);
    return bytes.replace(at, 4, number);
}

std::string With16(std::string bytes, size_t at, uint16_t value) {
    std::string number;
    Put16(number, value);
    return bytes.replace(at, 2, number);
}

// The Ogg stream `bytes` with the rate its identification header gives (byte 12 of the first page's
// body) set to `rate`, and the page's checksum made good again so that the decoder reads it.
std::string OggWithRate(std::string bytes, uint32_t rate) {
    auto* header = reinterpret_cast<unsigned char*>(bytes.data());
    const size_t headerLength = 27 + header[26];
    size_t bodyLength = 0;
    for (size_t i = 0; i < header[26]; ++i) bodyLength += header[27 + i];
    unsigned char* body = header + headerLength;
    for (int i = 0; i < 4; ++i) body[12 + i] = static_cast<unsigned char>(rate >> (8 * i));
    ogg_page page{header, static_cast<long>(headerLength), body, static_cast<long>(bodyLength)};
    ogg_page_checksum_set(&page);
    return bytes;
}

TEST_F(AudioTest, HostileSoundHeadersAreRefusedBeforeAnythingIsReserved) {
    // 1,589 bytes: the 44-byte header and 1,545 bytes of sound.
    const std::string wav = Wav(1, 1, 8000, 8, std::string(1545, '\x80'));
    ASSERT_EQ(wav.size(), 1589u);
    constexpr size_t kDataLength = 40, kChannels = 22, kRate = 24, kBits = 34, kFmtLength = 16;
    const std::string ogg = Ogg(std::vector<float>(4000, 0.1f), 22050);
    const std::string cap = "sounds are at most 57600000 samples (ten minutes of 48 kHz stereo)";
    struct Case {
        const char* file;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"claims-4-GiB.wav", With32(wav, kDataLength, 0xffffffffu),
         "its \"data\" chunk claims 4294967295 bytes but only 1545 follow"},
        {"claims-more.wav", With32(wav, kDataLength, 1546),
         "its \"data\" chunk claims 1546 bytes but only 1545 follow"},
        {"fmt-claims-more.wav", With32(wav, kFmtLength, 4000),
         "its \"fmt \" chunk claims 4000 bytes but only 1569 follow"},
        {"cut-short.wav", wav.substr(0, 44 + 100), "its \"data\" chunk claims 1545 bytes but only 100 follow"},
        {"no-channels.wav", With16(wav, kChannels, 0), "0 channels (1 to 8 are supported)"},
        {"many-channels.wav", With16(wav, kChannels, 65535), "65535 channels (1 to 8 are supported)"},
        {"no-rate.wav", With32(wav, kRate, 0), "a sample rate of 0 Hz (1 to 384000 are supported)"},
        {"huge-rate.wav", With32(wav, kRate, 4000000000u),
         "a sample rate of 4000000000 Hz (1 to 384000 are supported)"},
        {"no-bits.wav", With16(wav, kBits, 0), "0 bits a sample (1 to 64 are supported)"},
        {"many-bits.wav", With16(wav, kBits, 65535), "65535 bits a sample (1 to 64 are supported)"},
        // Within the file, but more samples than a sound may have: one bit a sample.
        {"too-long.wav", Wav(1, 1, 8000, 1, std::string(7200001, '\0')),
         "it would decode to 57600008 samples; " + cap},
        {"empty.wav", "", "the file is empty"},
        {"no-data.wav", Wav(1, 1, 8000, 8, ""), "it holds no samples"},
        {"huge-rate.ogg", OggWithRate(ogg, 4000000000u), "a sample rate of 4000000000 Hz (1 to 384000 are supported)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log.Clear();
        const std::string shown = std::string("resources/") + c.file;
        EXPECT_EQ(AudioClip::LoadFile(WriteFile(shown, c.bytes), shown), nullptr);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"Audio: could not load " + shown + ": " + c.reason});
    }
    // The untouched files load.
    EXPECT_NE(AudioClip::LoadFile(WriteFile("resources/good.wav", wav), "resources/good.wav"), nullptr);
    EXPECT_NE(AudioClip::LoadFile(WriteFile("resources/good.ogg", ogg), "resources/good.ogg"), nullptr);
}

}  // namespace
}  // namespace engine::testing
