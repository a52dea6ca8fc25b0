/*
 * Converts between raw bytes and padded Base64 text with tables computed at compile time. Encoding
 * packs three bytes into a 24-bit number and looks up two characters for each 12-bit half;
 * decoding maps four characters back to 6-bit values and treats a padded last group separately.
 * Both size the output up front and write through a moving pointer, so the size formulas and the
 * loops must stay in step.
 */
#include "core/base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeValues() {
    std::array<std::int8_t, 256> values{};
    // Zero is the value of 'A', so characters outside the alphabet, '=' included, need a marker of
    // their own.
    for (auto& v : values) v = -1;
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr std::array<std::int8_t, 256> kValues = MakeValues();

// The two characters of every 12-bit group, so that three bytes take two look-ups.
constexpr std::array<char, 2 * 4096> MakePairs() {
    std::array<char, 2 * 4096> pairs{};
    for (int i = 0; i < 4096; ++i) {
        pairs[2 * i] = kAlphabet[i >> 6];
        pairs[2 * i + 1] = kAlphabet[i & 63];
    }
    return pairs;
}
constexpr std::array<char, 2 * 4096> kPairs = MakePairs();

std::string Describe(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
    static constexpr char kHex[] = "0123456789abcdef";
    return std::string("byte 0x") + kHex[u >> 4] + kHex[u & 15];
}

[[noreturn]] void Fail(const std::string& what) { throw Base64Error("Invalid Base64 text: " + what); }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    char* to = out.data();
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t whole = bytes.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3, to += 4) {
        const std::uint32_t n = std::uint32_t{from[i]} << 16 | std::uint32_t{from[i + 1]} << 8 | from[i + 2];
        std::memcpy(to, &kPairs[2 * (n >> 12)], 2);
        std::memcpy(to + 2, &kPairs[2 * (n & 4095)], 2);
    }
    const std::size_t rest = bytes.size() - whole;
    if (rest != 0) {
        // Absent bytes count as zero bits, which Decode insists on. The single byte 0x4d gives n =
        // 0x4d0000, hence values 19 and 16 and the text "TQ==".
        const std::uint32_t n = std::uint32_t{from[whole]} << 16 | (rest == 2 ? std::uint32_t{from[whole + 1]} << 8 : 0);
        to[0] = kAlphabet[n >> 18];
        to[1] = kAlphabet[(n >> 12) & 63];
        to[2] = rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        to[3] = '=';
    }
    return out;
}

namespace {

// The first character of text[from, to) outside the alphabet, reported.
[[noreturn]] void FailAt(std::string_view text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (kValues[static_cast<unsigned char>(text[i])] >= 0) continue;
        if (text[i] == '=') Fail("padding at position " + std::to_string(i) + " before the end");
        Fail(Describe(text[i]) + " at position " + std::to_string(i) + " is not in the alphabet");
    }
    Fail("unreadable text");
}

}  // namespace

std::string Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) Fail("length " + std::to_string(text.size()) + " is not a multiple of 4");
    std::size_t padding = 0;
    // An '=' before the last two places stays in the data, where its table value of -1 makes
    // FailAt report it.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t data = text.size() - padding;
    // One to three characters cannot be left by chance: with the length a multiple of 4, the
    // remainder is 0, 2 or 3. Eight characters with one '=' give data 7, whole 4 and 3 + 2 = 5
    // bytes.
    const std::size_t whole = data / 4 * 4;
    std::string out(whole / 4 * 3 + (padding == 2 ? 1 : padding == 1 ? 2 : 0), '\0');
    char* to = out.data();
    const auto* from = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < whole; i += 4, to += 3) {
        const std::int32_t a = kValues[from[i]], b = kValues[from[i + 1]], c = kValues[from[i + 2]], d = kValues[from[i + 3]];
        // A character outside the alphabet has the sign bit set.
        if ((a | b | c | d) < 0) FailAt(text, i, i + 4);
        const auto n = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
        to[0] = static_cast<char>(n >> 16);
        to[1] = static_cast<char>((n >> 8) & 255);
        to[2] = static_cast<char>(n & 255);
    }
    std::uint32_t bits = 0;
    for (std::size_t i = whole; i < data; ++i) {
        const std::int8_t v = kValues[from[i]];
        if (v < 0) FailAt(text, i, i + 1);
        bits = bits << 6 | static_cast<std::uint32_t>(v);
    }
    if (padding == 2) {
        // Two characters carry 12 bits for one byte, so 4 are spare; accepting other values there
        // would let several texts decode to the same byte. "TQ==" gives bits 0x4d0 and the byte
        // 0x4d.
        if ((bits & 15) != 0) Fail("non-zero bits before the padding at position " + std::to_string(data - 1));
        to[0] = static_cast<char>(bits >> 4);
    } else if (padding == 1) {
        // Three characters carry 18 bits for two bytes, which leaves 2 spare.
        if ((bits & 3) != 0) Fail("non-zero bits before the padding at position " + std::to_string(data - 1));
        to[0] = static_cast<char>(bits >> 10);
        to[1] = static_cast<char>((bits >> 2) & 255);
    }
    return out;
}

}  // namespace velmora
