/*
 * Turns WAV and Ogg Vorbis files into clips of interleaved float samples and keeps the loaded ones
 * in a cache. Load resolves a resource path to a file and hands it to LoadFile, which looks in the
 * cache, reads the bytes, picks a decoder by extension and stores the new clip. Both decoders
 * return a Decoded, or nothing with the reason in `error`. Check holds the limits on the layout,
 * which the decoders and the AudioClip constructor share.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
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
std::string Check(size_t count, int channels, int frequency) {
    if (channels < 1 || channels > kMaxChannels)
        return std::to_string(channels) + " channels (1 to " + std::to_string(kMaxChannels) + " are supported)";
    if (frequency < 1 || frequency > kMaxFrequency)
        return "a sample rate of " + std::to_string(frequency) + " Hz (1 to " + std::to_string(kMaxFrequency) +
               " are supported)";
    // The channel test above has to come first: it keeps a zero channel count from reaching this
    // remainder.
    if (count % static_cast<size_t>(channels) != 0)
        return std::to_string(count) + " samples do not fill whole frames of " + std::to_string(channels) +
               " channels";
    return {};
}

// WAV through SDL (PCM of 8 to 32 bits, float, ADPCM, law encodings), converted to float.
std::optional<Decoded> DecodeWav(const std::string& bytes, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close `rw` on success and on failure alike, so no path here closes it.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // Frees SDL's buffer on every return below, the error paths included.
    std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buffer, SDL_FreeWAV);
    Decoded d;
    d.channels = spec.channels;
    d.frequency = spec.freq;
    // A count of 0 always fills whole frames, so this tests the channels and the rate alone,
    // before any conversion is done.
    if (std::string reason = Check(0, d.channels, d.frequency); !reason.empty()) {
        error = reason;
        return std::nullopt;
    }
    // An empty result is not an error here; LoadFile turns it away as holding no samples.
    if (length == 0) return d;
    // Channels and rate are the same on both sides, so the stream changes the sample format alone.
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
    // Without the flush the stream may hold back its last samples, and the available count below
    // would come out short.
    SDL_AudioStreamFlush(stream);
    d.samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    int got = SDL_AudioStreamGet(stream, d.samples.data(), static_cast<int>(d.samples.size() * sizeof(float)));
    if (got < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    d.samples.resize(static_cast<size_t>(got) / sizeof(float));
    // Drops an incomplete last frame, which the AudioClip constructor would reject: 7 stereo
    // samples become 6.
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
    // The null entry is the close callback: the bytes belong to the caller, so there is nothing to
    // close.
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    if (int rc = ov_open_callbacks(&memory, &file, nullptr, 0, callbacks); rc < 0) {
        error = VorbisError(rc);
        return std::nullopt;
    }
    // Made after a successful open, since a failed one leaves nothing to clear.
    std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> owned(&file, ov_clear);
    vorbis_info* info = ov_info(&file, -1);
    Decoded d;
    d.channels = info ? info->channels : 0;
    d.frequency = info ? static_cast<int>(info->rate) : 0;
    if (std::string reason = Check(0, d.channels, d.frequency); !reason.empty()) {
        error = reason;
        return std::nullopt;
    }
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns frames per channel, at most 4096 at a time; 0 marks the end and a negative value
        // an error.
        long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == 0) break;
        // Any error, a gap in the data included, rejects the whole file; the samples decoded so
        // far are dropped.
        if (frames < 0) {
            error = VorbisError(static_cast<int>(frames));
            return std::nullopt;
        }
        // A chained stream may change its channel count; keep the first link's layout.
        vorbis_info* now = ov_info(&file, section);
        int channels = now ? now->channels : 0;
        // vorbisfile gives one array per channel, and this interleaves them. If a stereo stream
        // goes on in mono, the right channel is filled with zeros; channels beyond the first
        // link's count are left out.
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
    // Normalising lets "a/./b.wav" and "a/b.wav" share one entry. `shownAs` appears in messages
    // and plays no part in the key.
    std::string key = file.lexically_normal().generic_string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    // Failures are not cached, so a later call reads the file again.
    auto fail = [&](const std::string& reason) -> AudioClip* {
        Log::Error("Audio: could not load " + shownAs + ": " + reason);
        return nullptr;
    };
    auto bytes = files::ReadFile(file);
    if (!bytes) return fail("the file is missing or unreadable");
    if (bytes->empty()) return fail("the file is empty");
    std::string ext = file.extension().string();
    // Lets ".WAV" match too. The cast to unsigned char is needed because tolower is undefined for
    // negative char values.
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
    // The decoders have already checked the layout and deliver whole frames, so the constructor's
    // check passes here.
    auto clip = std::make_unique<AudioClip>(file.stem().string(), std::move(d->samples), d->channels, d->frequency);
    AudioClip* raw = clip.get();
    cache.emplace(key, std::move(clip));
    return raw;
}

AudioClip* AudioClip::Load(std::string_view path) {
    std::filesystem::path rel(path);
    std::string shown = "resources/" + rel.generic_string();
    // Joining a rooted path to `base` could replace the folder, and ".." could climb out of it.
    // Any ".." part is refused, even in "a/../b", which would stay inside.
    bool safe = !rel.empty() && !rel.is_absolute() && !rel.has_root_name();
    for (const auto& part : rel)
        if (part == "..") safe = false;
    if (!safe) {
        Log::Error("Audio: could not load " + shown + ": the path leaves the resources folder");
        return nullptr;
    }
    const std::filesystem::path base = SceneFile::AssetRoot() / "resources";
    std::error_code ec;
    // A name that has an extension but matches no file goes on to the loop, so "hit.01" can still
    // find "hit.01.wav".
    if (rel.has_extension() && std::filesystem::is_regular_file(base / rel, ec)) return LoadFile(base / rel, shown);
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path candidate = rel;
        // Appends to the whole name instead of replacing what follows its last dot. ".wav" is
        // tried first and wins when both files exist.
        candidate += ext;
        if (std::filesystem::is_regular_file(base / candidate, ec))
            return LoadFile(base / candidate, "resources/" + candidate.generic_string());
    }
    Log::Error("Audio: could not load " + shown + ": there is no such sound");
    return nullptr;
}

// Destroys the clips, so pointers returned by Load and LoadFile end here. Clips made by Create are
// not in this cache.
void AudioClip::UnloadAll() { Cache().clear(); }

}  // namespace engine
