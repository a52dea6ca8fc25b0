// Sound files from untrusted bytes, decoded as a WAV and as an Ogg Vorbis file through
// AudioClip::LoadFile from a temporary file: neither decoder may crash or reserve more
// than a sound may hold, a clip that loads has a layout the engine plays, and a refused
// file is an error naming it.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace {

// Ten minutes of 48 kHz stereo, the most a sound may decode to.
constexpr size_t kMaxSamples = size_t{10} * 60 * 48000 * 2;

bool refusedWithoutName = false;

void Setup() {
    engine::Log::AddSink([](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error && line.text.rfind("Audio: could not load fuzz.", 0) != 0)
            refusedWithoutName = true;
    });
}

// Writes the bytes to a file of this process alone (several fuzzers may run at once), in memory where
// the system offers it (a file on disk costs a hundred times as much a run), decodes it as `shownAs`
// says (".wav" or ".ogg") and removes it.
void Decode(const std::string& shownAs, const uint8_t* data, size_t size) {
    static const fs::path base = [] {
        std::error_code ec;
        return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    }();
    const fs::path file = base / ("cricket-fuzz-sound-" + std::to_string(getpid()) + "-" + shownAs);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::AudioClip* clip = engine::AudioClip::LoadFile(file, shownAs);
    std::error_code ec;
    fs::remove(file, ec);
    if (refusedWithoutName) __builtin_trap();
    if (!clip) return;
    const size_t samples = clip->Samples().size();
    if (clip->Channels() < 1 || clip->Channels() > 8 || clip->Frequency() < 1 || clip->Frequency() > 384000 ||
        samples == 0 || samples > kMaxSamples || samples % static_cast<size_t>(clip->Channels()) != 0)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    Decode("fuzz.wav", data, size);
    Decode("fuzz.ogg", data, size);
    engine::AudioClip::UnloadAll();
    return 0;
}
