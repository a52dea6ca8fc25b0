/*
 * Checks the Base64 codec in both directions and pins how it refuses bad text. A table of known
 * pairs drives Encode and Decode, and a sweep over the 256 byte values feeds Encode's output back
 * into Decode. The refusal tests compare whole messages, so the wording, the reported position and
 * the order of the decoder's checks are part of the contract.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base64.h"

namespace {

using velmora::Base64;
using velmora::Base64Error;

// Both members are std::string because the raw bytes may contain NUL, which a C string would cut
// short.
struct Vector {
    std::string bytes;
    std::string text;
};

// RFC 4648 section 10, plus bytes that need "+" and "/" and every byte value's neighbours.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\xfb\xff\xbf", 3), "+/+/"},
    {std::string("\0\0\0", 3), "AAAA"},
    {std::string("\xff", 1), "/w=="},
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.text);
        EXPECT_EQ(Base64::Encode(v.bytes), v.text);
        EXPECT_EQ(Base64::Decode(v.text), v.bytes);
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // Dropping 0 to 3 leading bytes gives lengths 256, 255, 254 and 253, whose remainders by 3 are
    // 1, 0, 2 and 1, so endings with two, zero and one padding characters are all reached.
    for (std::size_t cut = 0; cut < 4; ++cut) {
        const std::string bytes = all.substr(cut);
        const std::string text = Base64::Encode(bytes);
        // Rules out line wrapping, spaces and the URL-safe alphabet.
        EXPECT_EQ(text.find_first_of("\r\n -_"), std::string::npos);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
}

struct BadText {
    const char* text;
    const char* message;
};

TEST(Base64Test, StrictDecodingNamesTheFault) {
    // The length is tested first: "Zm9v\n" reports length 5, not the newline. Unused bits must be
    // zero so that a value has one spelling: in "Zh==" the h is 33 (100001), whose low four bits
    // are 0001, while the g of "Zg==" is 32 and passes.
    const BadText cases[] = {
        {"Zg=", "Invalid Base64 text: length 3 is not a multiple of 4"},
        {"Zm9", "Invalid Base64 text: length 3 is not a multiple of 4"},
        {"Zm9v\n", "Invalid Base64 text: length 5 is not a multiple of 4"},
        {"Zm 9", "Invalid Base64 text: byte 0x20 at position 2 is not in the alphabet"},
        {"Zm-v", "Invalid Base64 text: '-' at position 2 is not in the alphabet"},
        {"Zm_v", "Invalid Base64 text: '_' at position 2 is not in the alphabet"},
        {"Z=9v", "Invalid Base64 text: padding at position 1 before the end"},
        {"Zg==Zg==", "Invalid Base64 text: padding at position 2 before the end"},
        {"====", "Invalid Base64 text: padding at position 0 before the end"},
        {"Z===", "Invalid Base64 text: padding at position 1 before the end"},
        {"Zh==", "Invalid Base64 text: non-zero bits before the padding at position 1"},
        {"Zm9=", "Invalid Base64 text: non-zero bits before the padding at position 2"},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Base64::Decode(c.text);
            // Non-fatal, so the remaining cases still run after one is wrongly accepted.
            ADD_FAILURE() << "decoded";
        } catch (const Base64Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Base64Test, NonAsciiBytesAreRefused) {
    EXPECT_THROW(Base64::Decode("Zm9\xc3"), Base64Error);
    // The explicit length keeps the NUL inside the string; without it the text would end at "Zm"
    // and fail on its length instead.
    EXPECT_THROW(Base64::Decode(std::string("Zm\0v", 4)), Base64Error);
}

}  // namespace
