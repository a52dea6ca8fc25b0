#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;
// The most samples a sound file may decode to, ten minutes of 48 kHz stereo (230 MB of floats), as
// pictures stop at 8192 pixels a side: a damaged or hostile header must not make the engine reserve
// gigabytes. Any channel layout may use them: a mono sound may last twenty minutes.
constexpr int64_t kMaxSamples = int64_t{10} * 60 * 48000 * 2;
constexpr const char* kMaxSamplesText = "57600000 samples (ten minutes of 48 kHz stereo)";

// What a decoder hands to LoadFile: interleaved samples, whose count is a multiple of channels.
struct Decoded {
    std::vector<float> samples;
    int channels = 0;
    int frequency = 0;
};

// Owns the clips made by LoadFile, keyed by normalised file path. The map holds pointers, so a
// clip stays at its address when the table grows.
std::unordered_map<std::string, std::unique_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<AudioClip>> cache;
    return cache;
}

// Why `count` samples over `channels` at `frequency` make no clip, or empty when they do.
std::string Check(size_t count, int channels, int64_t frequency) {
    if (channels < 1 || channels > kMaxChannels)
        return std::to_string(channels) + " channels (1 to " + std::to_string(kMaxChannels) + " are supported)";
    if (frequency < 1 || frequency > kMaxFrequency)
        return "a sample rate of " + std::to_string(frequency) + " Hz (1 to " + std::to_string(kMaxFrequency) +
               " are supported)";
    if (count % static_cast<size_t>(channels) != 0)
        return std::to_string(count) + " samples do not fill whole frames of " + std::to_string(channels) +
               " channels";
    return {};
}

// Why a sound of `amount` ("N samples") is refused.
std::string TooLong(const std::string& amount) {
    return "it would decode to " + amount + "; sounds are at most " + kMaxSamplesText;
}

// The little-endian number of `size` bytes at `at`.
uint32_t Little(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// Why the RIFF WAVE file in `bytes` must not reach the decoder, or empty when it may. Before anything
// is reserved for it, the chunks up to the sound data must lie within the file (a data chunk that
// claims 4 GiB would be reserved whole), the format must name 1 to 8 channels, a supported rate and
// 1 to 64 bits a sample, and the data must decode to at most kMaxSamples. The decoder judges the rest.
std::string CheckWavHeader(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return "not a RIFF WAVE file";
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return "the file is larger than 2 GiB";
    uint32_t bits = 0;
    for (size_t at = 12; bytes.size() - at >= 8;) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t length = Little(bytes, at + 4, 4);
        const size_t left = bytes.size() - at - 8;
        if (length > left)
            return "its \"" + id + "\" chunk claims " + std::to_string(length) + " bytes but only " +
                   std::to_string(left) + " follow";
        if (id == "fmt " && bits == 0) {
            if (length < 16) return "its \"fmt \" chunk is " + std::to_string(length) + " bytes, short of 16";
            const auto channels = static_cast<int>(Little(bytes, at + 10, 2));
            if (std::string reason = Check(0, channels, Little(bytes, at + 12, 4)); !reason.empty()) return reason;
            bits = Little(bytes, at + 22, 2);
            if (bits < 1 || bits > 64) return std::to_string(bits) + " bits a sample (1 to 64 are supported)";
        } else if (id == "data" && bits != 0) {
            // Compressed data (4-bit ADPCM) decodes to at most 8 / bits samples a byte as well.
            const int64_t samples = int64_t{length} * 8 / bits;
            return samples > kMaxSamples ? TooLong(std::to_string(samples) + " samples") : std::string();
        }
        at += 8 + size_t{length} + (length & 1);  // chunks are padded to even sizes
        if (at > bytes.size()) break;
    }
    return {};  // no format or no data: the decoder says which
}

// WAV through SDL (PCM of 8 to 32 bits, float, ADPCM, law encodings), converted to float.
std::optional<Decoded> DecodeWav(const std::string& bytes, std::string& error) {
    if (std::string reason = CheckWavHeader(bytes); !reason.empty()) {
        error = reason;
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buffer, SDL_FreeWAV);
    Decoded d;
    d.channels = spec.channels;
    d.frequency = spec.freq;
    if (std::string reason = Check(0, d.channels, d.frequency); !reason.empty()) {
        error = reason;
        return std::nullopt;
    }
    if (length == 0) return d;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq);
    if (!stream) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> s(stream, SDL_FreeAudioStream);
    if (SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_AudioStreamFlush(stream);
    const auto available = static_cast<int64_t>(SDL_AudioStreamAvailable(stream)) / int64_t{sizeof(float)};
    if (available > kMaxSamples) {
        error = TooLong(std::to_string(available) + " samples");
        return std::nullopt;
    }
    d.samples.resize(static_cast<size_t>(available));
    int got = SDL_AudioStreamGet(stream, d.samples.data(), static_cast<int>(d.samples.size() * sizeof(float)));
    if (got < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    d.samples.resize(static_cast<size_t>(got) / sizeof(float));
    d.samples.resize(d.samples.size() - d.samples.size() % static_cast<size_t>(d.channels));
    return d;
}

// Ogg Vorbis through vorbisfile, read from memory.
struct MemoryFile {
    // Borrowed: the string has to outlive the decoder that reads through this.
    const std::string* bytes;
    size_t at = 0;
};

// Follows fread: it returns the number of whole items copied, and 0 at the end. With 10 bytes
// left, items of 4 bytes and a count of 5, it copies 2 items and moves on by 8 bytes.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    // The subtraction cannot wrap, because this function and SeekMemory keep `at` within the size.
    size_t n = std::min(count, (m->bytes->size() - m->at) / size);
    std::memcpy(out, m->bytes->data() + m->at, n * size);
    m->at += n * size;
    return n;
}

// Follows fseek: 0 on success, -1 for a target outside the data, with the position left alone. In
// 100 bytes, SEEK_END with -10 leads to 90; the end itself is a valid position.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                                   : static_cast<ogg_int64_t>(m->bytes->size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m->bytes->size())) return -1;
    m->at = static_cast<size_t>(to);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

std::string VorbisError(int code) {
    switch (code) {
        case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
        case OV_EBADHEADER: return "damaged Vorbis header";
        case OV_EVERSION: return "unsupported Vorbis version";
        case OV_EREAD: return "read error";
        case OV_EFAULT: return "internal decoder fault";
        case OV_HOLE: return "damaged or missing data";
        case OV_EBADLINK: return "damaged stream link";
        default: return "Vorbis error " + std::to_string(code);
    }
}

std::optional<Decoded> DecodeOgg(const std::string& bytes, std::string& error) {
    MemoryFile memory{&bytes};
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    if (int rc = ov_open_callbacks(&memory, &file, nullptr, 0, callbacks); rc < 0) {
        error = VorbisError(rc);
        return std::nullopt;
    }
    std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> owned(&file, ov_clear);
    vorbis_info* info = ov_info(&file, -1);
    Decoded d;
    d.channels = info ? info->channels : 0;
    // The rate is checked as the stream gives it, before it is narrowed to an int.
    if (std::string reason = Check(0, d.channels, info ? info->rate : 0); !reason.empty()) {
        error = reason;
        return std::nullopt;
    }
    d.frequency = static_cast<int>(info->rate);
    // The length the stream gives (from its last page) is checked before anything is reserved, and
    // the decoded samples are counted too, so that a stream longer than it says cannot pass the cap.
    const ogg_int64_t length = ov_pcm_total(&file, -1);
    if (length < 0) {
        error = "the stream's length cannot be read (" + VorbisError(static_cast<int>(length)) + ")";
        return std::nullopt;
    }
    if (length > kMaxSamples / d.channels) {
        error = TooLong(length <= INT64_MAX / d.channels ? std::to_string(length * d.channels) + " samples"
                                                         : std::string("more than 2^63 samples"));
        return std::nullopt;
    }
    d.samples.reserve(static_cast<size_t>(length * d.channels));
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames < 0) {
            error = VorbisError(static_cast<int>(frames));
            return std::nullopt;
        }
        if (static_cast<int64_t>(d.samples.size()) + int64_t{frames} * d.channels > kMaxSamples) {
            error = std::string("it decodes to more than ") + kMaxSamplesText + ", the most a sound may hold";
            return std::nullopt;
        }
        // A chained stream may change its channel count; keep the first link's layout.
        vorbis_info* now = ov_info(&file, section);
        int channels = now ? now->channels : 0;
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < d.channels; ++c)
                d.samples.push_back(c < channels ? pcm[c][f] : 0.0f);
    }
    return d;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : Object(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {
    // Tests the member, because the parameter has already been moved from.
    if (std::string reason = Check(samples_.size(), channels, frequency); !reason.empty())
        throw InvalidOperation("AudioClip \"" + Name() + "\": " + reason);
}

AudioClip& AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
    return World::Current().CreateAsset<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

AudioClip* AudioClip::LoadFile(const std::filesystem::path& file, const std::string& shownAs) {
    std::string key = file.lexically_normal().generic_string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    auto fail = [&](const std::string& reason) -> AudioClip* {
        Log::Error("Audio: could not load " + shownAs + ": " + reason);
        return nullptr;
    };
    std::string readError;
    auto bytes = files::ReadFile(file, &readError);
    if (!bytes) return fail("the file cannot be read: " + readError);
    if (bytes->empty()) return fail("the file is empty");
    std::string ext = file.extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::string error;
    std::optional<Decoded> d;
    if (ext == ".wav")
        d = DecodeWav(*bytes, error);
    else if (ext == ".ogg")
        d = DecodeOgg(*bytes, error);
    else
        return fail("only .wav and .ogg files are sounds");
    if (!d) return fail(error);
    if (d->samples.empty()) return fail("it holds no samples");
    auto clip = std::make_unique<AudioClip>(file.stem().string(), std::move(d->samples), d->channels, d->frequency);
    AudioClip* raw = clip.get();
    cache.emplace(key, std::move(clip));
    return raw;
}

AudioClip* AudioClip::Load(std::string_view path) {
    std::filesystem::path rel(path);
    std::string shown = "resources/" + rel.generic_string();
    // The path and every link on it stay inside the resources folder, as for other resources.
    const std::optional<std::filesystem::path> file = SceneFile::ResourceFile(rel);
    if (!file) {
        Log::Error("Audio: could not load " + shown + ": the path leaves the resources folder");
        return nullptr;
    }
    std::error_code ec;
    if (rel.has_extension() && std::filesystem::is_regular_file(*file, ec)) return LoadFile(*file, shown);
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path candidate = rel;
        candidate += ext;
        const std::optional<std::filesystem::path> withExtension = SceneFile::ResourceFile(candidate);
        if (!withExtension) {
            Log::Error("Audio: could not load " + shown + ": the path leaves the resources folder");
            return nullptr;
        }
        if (std::filesystem::is_regular_file(*withExtension, ec))
            return LoadFile(*withExtension, "resources/" + candidate.generic_string());
    }
    Log::Error("Audio: could not load " + shown + ": there is no such sound");
    return nullptr;
}

// Destroys the clips, so pointers returned by Load and LoadFile end here. Clips made by Create are
// not in this cache.
void AudioClip::UnloadAll() { Cache().clear(); }

}  // namespace engine
