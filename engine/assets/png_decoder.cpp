#include "engine/assets/detail/png_decoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/assets/detail/image_decoding.h"
#include "engine/render/texture.h"

namespace engine::detail {
namespace {

uint32_t BigEndian(const unsigned char* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

// What the chunks of a plain PNG file give: its size, its channels and its compressed rows.
struct PlainPng {
    uint32_t width = 0, height = 0;
    int channels = 0;
    std::string compressed;
};

// Walks the chunks from the signature to IEND, checking each one's CRC; false when the file
// is not a plain PNG (see DecodePlainPng) or is damaged.
bool ReadChunks(const std::string& bytes, PlainPng& png) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 8 + 25 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        if (size - at < 12) return false;
        const uint32_t length = BigEndian(data + at);
        if (length > size - at - 12) return false;
        const unsigned char* type = data + at + 4;
        const unsigned char* body = type + 4;
        if (libdeflate_crc32(0, type, length + 4) != BigEndian(body + length)) return false;
        if (at == 8) {
            // IHDR: width, height, depth 8, colour type 2 (RGB) or 6 (RGBA), then
            // compression, filtering and interlacing all 0.
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13 || body[8] != 8 || (body[9] != 2 && body[9] != 6) ||
                body[10] != 0 || body[11] != 0 || body[12] != 0)
                return false;
            png.width = BigEndian(body);
            png.height = BigEndian(body + 4);
            png.channels = body[9] == 6 ? 4 : 3;
            if (png.width == 0 || png.height == 0 || png.width > uint32_t{kMaxImageSide} ||
                png.height > uint32_t{kMaxImageSide})
                return false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            png.compressed.append(reinterpret_cast<const char*>(body), length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0 || !(type[0] & 0x20)) {
            return false;  // transparency, a palette or an unknown critical chunk: the general reader's
        }
        at += 12 + length;
    }
    return true;
}

// Undoes the filter of one row of `stride` bytes in place; `up` is the row above (unfiltered)
// and `bpp` the bytes of a pixel. False for a filter PNG does not define.
bool Unfilter(unsigned char filter, unsigned char* px, const unsigned char* up, size_t stride, size_t bpp) {
    switch (filter) {
        case 0: return true;
        case 1:
            for (size_t i = bpp; i < stride; ++i) px[i] = static_cast<unsigned char>(px[i] + px[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < stride; ++i) px[i] = static_cast<unsigned char>(px[i] + up[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bpp; ++i) px[i] = static_cast<unsigned char>(px[i] + (up[i] >> 1));
            for (size_t i = bpp; i < stride; ++i)
                px[i] = static_cast<unsigned char>(px[i] + ((unsigned{px[i - bpp]} + up[i]) >> 1));
            return true;
        case 4:
            // Paeth: of left, up and up-left, the one nearest to left + up - up-left.
            for (size_t i = 0; i < bpp; ++i) px[i] = static_cast<unsigned char>(px[i] + up[i]);
            for (size_t i = bpp; i < stride; ++i) {
                const int a = px[i - bpp], b = up[i], c = up[i - bpp];
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                const int pick = pb < pa ? b : a;
                px[i] = static_cast<unsigned char>(px[i] + (pc < std::min(pa, pb) ? c : pick));
            }
            return true;
        default: return false;
    }
}

}  // namespace

bool DecodePlainPng(const std::string& bytes, std::vector<uint32_t>& out, int& outWidth, int& outHeight) {
    PlainPng png;
    if (!ReadChunks(bytes, png)) return false;
    const uint32_t width = png.width, height = png.height;
    const int channels = png.channels;
    const std::string& compressed = png.compressed;
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    // Deflate expands at most about 1032 to 1: a header promising more is a damaged file.
    if (static_cast<size_t>(height) * (stride + 1) / 1032 > compressed.size() + 1) return false;
    std::vector<unsigned char> raw(static_cast<size_t>(height) * (stride + 1));
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    if (!d) return false;
    size_t got = 0;
    const libdeflate_result r =
        libdeflate_zlib_decompress(d, compressed.data(), compressed.size(), raw.data(), raw.size(), &got);
    libdeflate_free_decompressor(d);
    if (r != LIBDEFLATE_SUCCESS || got != raw.size()) return false;
    // Undo each row's filter in place (above the first row lies a row of zeros), then
    // write it as texels: the file's rows run from the top, as the drawing format's do.
    out.resize(static_cast<size_t>(width) * height);
    const std::vector<unsigned char> zeros(stride, 0);
    const unsigned char* previous = zeros.data();
    for (uint32_t y = 0; y < height; ++y) {
        unsigned char* row = raw.data() + static_cast<size_t>(y) * (stride + 1);
        unsigned char* px = row + 1;
        if (!Unfilter(row[0], px, previous, stride, static_cast<size_t>(channels))) return false;
        uint32_t* dest = out.data() + static_cast<size_t>(y) * width;
        if (channels == 4)
            for (uint32_t x = 0; x < width; ++x)
                dest[x] = ToTexel(Color32(px[x * 4], px[x * 4 + 1], px[x * 4 + 2], px[x * 4 + 3]));
        else
            for (uint32_t x = 0; x < width; ++x) dest[x] = ToTexel(Color32(px[x * 3], px[x * 3 + 1], px[x * 3 + 2], 255));
        previous = px;
    }
    outWidth = static_cast<int>(width);
    outHeight = static_cast<int>(height);
    return true;
}

bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::FILE* f = std::fopen(file.string().c_str(), "rb");
    if (!f) return false;
    unsigned char head[24];
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!read || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto word = [&](int at) {
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
               uint32_t{head[at + 3]};
    };
    const uint32_t w = word(16), h = word(20);
    // PNG sizes are 1 to 2^31 - 1 (ReadImage refuses those larger than the engine draws).
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace engine::detail
