/*
 * Writes a 44-byte header followed by the samples, byte by byte in little-endian order, so the
 * result does not depend on the machine's byte order or struct layout. Both sizes in the header
 * are worked out from the sample count up front, which lets the file be written in one pass.
 * Stream errors gather during the writes and are tested once at the end.
 */
#include "tools/common/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace tools {

namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out.write(b, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(b, 2);
}

}  // namespace

void SaveWav(const std::vector<float>& samples, int sampleRate, const std::string& path) {
    if (sampleRate <= 0) throw std::invalid_argument("SaveWav: sample rate must be positive for " + path);
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("SaveWav: cannot open " + path + " for writing");
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);  // size of the format chunk
    Put16(out, 1);   // PCM
    Put16(out, 1);   // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    Put16(out, 2);                                           // bytes per frame
    Put16(out, 16);                                          // bits per sample
    out.write("data", 4);
    Put32(out, dataBytes);
    for (const float s : samples) {
        const float c = std::clamp(s, -1.0F, 1.0F);
        // Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767 and -1 gives -32767.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0F))));
    }
    if (!out) throw std::runtime_error("SaveWav: writing " + path + " failed");
}

}  // namespace tools
