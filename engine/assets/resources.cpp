#include "engine/assets/resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/base/files.h"
#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/render/kit_colors.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/reflect/registry.h"

namespace engine {
namespace {

// Loaded assets by their path below the resources folder (sprites under "<path>#sprite").
std::unordered_map<std::string, std::unique_ptr<Object>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Object>> cache;
    return cache;
}

// The largest image side the engine reads (a 8192 x 8192 texture is 256 MB of pixels).
constexpr int kMaxImageSide = 8192;

uint32_t BigEndian(const unsigned char* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

// The common PNG files (8-bit RGB or RGBA, not interlaced, no transparency chunk) decoded
// with libdeflate's inflater: the same pixels as SDL2_image's reader, a few times sooner.
// False for every other file, and for damaged ones, which the general reader then reads.
bool DecodePlainPng(const std::string& bytes, std::vector<Color32>& out, int& outWidth, int& outHeight) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 8 + 25 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    uint32_t width = 0, height = 0;
    int channels = 0;
    std::string compressed;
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
            width = BigEndian(body);
            height = BigEndian(body + 4);
            channels = body[9] == 6 ? 4 : 3;
            if (width == 0 || height == 0 || width > uint32_t{kMaxImageSide} || height > uint32_t{kMaxImageSide}) return false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed.append(reinterpret_cast<const char*>(body), length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0 || !(type[0] & 0x20)) {
            return false;  // transparency, a palette or an unknown critical chunk: the general reader's
        }
        at += 12 + length;
    }
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    // Deflate expands at most about 1032 to 1: a header promising more is a damaged file.
    if (static_cast<size_t>(height) * (stride + 1) / 1032 > compressed.size() + 1) return false;
    std::vector<unsigned char> raw(static_cast<size_t>(height) * (stride + 1));
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    if (!d) return false;
    size_t got = 0;
    const libdeflate_result r = libdeflate_zlib_decompress(d, compressed.data(), compressed.size(), raw.data(), raw.size(), &got);
    libdeflate_free_decompressor(d);
    if (r != LIBDEFLATE_SUCCESS || got != raw.size()) return false;
    // Undo each row's filter in place (above the first row lies a row of zeros), then
    // write it to its row counted from the bottom.
    out.resize(static_cast<size_t>(width) * height);
    const size_t bpp = static_cast<size_t>(channels);
    const std::vector<unsigned char> zeros(stride, 0);
    const unsigned char* previous = zeros.data();
    for (uint32_t y = 0; y < height; ++y) {
        unsigned char* row = raw.data() + static_cast<size_t>(y) * (stride + 1);
        const unsigned char filter = row[0];
        unsigned char* px = row + 1;
        const unsigned char* up = previous;
        switch (filter) {
            case 0: break;
            case 1:
                for (size_t i = bpp; i < stride; ++i) px[i] = static_cast<unsigned char>(px[i] + px[i - bpp]);
                break;
            case 2:
                for (size_t i = 0; i < stride; ++i) px[i] = static_cast<unsigned char>(px[i] + up[i]);
                break;
            case 3:
                for (size_t i = 0; i < bpp; ++i) px[i] = static_cast<unsigned char>(px[i] + (up[i] >> 1));
                for (size_t i = bpp; i < stride; ++i)
                    px[i] = static_cast<unsigned char>(px[i] + ((unsigned{px[i - bpp]} + up[i]) >> 1));
                break;
            case 4:
                // Paeth: of left, up and up-left, the one nearest to left + up - up-left.
                for (size_t i = 0; i < bpp; ++i) px[i] = static_cast<unsigned char>(px[i] + up[i]);
                for (size_t i = bpp; i < stride; ++i) {
                    const int a = px[i - bpp], b = up[i], c = up[i - bpp];
                    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                    const int pick = pb < pa ? b : a;
                    px[i] = static_cast<unsigned char>(px[i] + (pc < std::min(pa, pb) ? c : pick));
                }
                break;
            default: return false;
        }
        Color32* dest = out.data() + static_cast<size_t>(height - 1 - y) * width;
        if (channels == 4)
            for (uint32_t x = 0; x < width; ++x) dest[x] = Color32(px[x * 4], px[x * 4 + 1], px[x * 4 + 2], px[x * 4 + 3]);
        else
            for (uint32_t x = 0; x < width; ++x) dest[x] = Color32(px[x * 3], px[x * 3 + 1], px[x * 3 + 2], 255);
        previous = px;
    }
    outWidth = static_cast<int>(width);
    outHeight = static_cast<int>(height);
    return true;
}

// The size a BMP file's header gives, or false when the header is cut short.
bool ReadBmpSize(SDL_RWops* rw, int64_t& width, int64_t& height) {
    unsigned char head[26];
    const Sint64 start = SDL_RWtell(rw);
    const bool read = SDL_RWread(rw, head, 1, sizeof head) == sizeof head;
    SDL_RWseek(rw, start, RW_SEEK_SET);
    if (!read) return false;
    auto little = [&](int at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | head[at + i];
        return v;
    };
    if (little(14, 4) == 12) {  // the old header: 16-bit sides
        width = little(18, 2);
        height = little(20, 2);
    } else {  // 32-bit signed sides; a negative height is a top-down picture
        width = static_cast<int32_t>(little(18, 4));
        height = static_cast<int32_t>(little(22, 4));
    }
    width = width < 0 ? -width : width;
    height = height < 0 ? -height : height;
    return true;
}

// The image in `file` when it is a PNG or BMP file of at most kMaxImageSide pixels a side,
// read by SDL2_image; nullptr (with SDL's error set) otherwise. Only the formats the game
// uses are read: the image library's readers of other formats are not made for outside files.
SDL_Surface* LoadKnownImage(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    const char* type = IMG_isPNG(rw) ? "PNG" : IMG_isBMP(rw) ? "BMP" : nullptr;
    int64_t width = 0, height = 0;
    const char* fault = !type ? "not a PNG or BMP file"
                        : std::strcmp(type, "BMP") == 0 && (!ReadBmpSize(rw, width, height) ||
                                                            width > kMaxImageSide || height > kMaxImageSide)
                            ? "a BMP file cut short or larger than the engine reads"
                            : nullptr;
    if (fault) {
        SDL_RWclose(rw);
        SDL_SetError("%s", fault);
        return nullptr;
    }
    return IMG_LoadTyped_RW(rw, 1, type);
}

// An image file decoded to texture pixels (bottom row first), or an error naming the file.
// Safe on any thread: it logs nothing.
PendingPixels::Result DecodeImage(const std::filesystem::path& file, int* width = nullptr, int* height = nullptr) {
    PendingPixels::Result result;
    int plainWidth = 0, plainHeight = 0;
    if (auto bytes = files::ReadFile(file); bytes && DecodePlainPng(*bytes, result.pixels, plainWidth, plainHeight)) {
        if (width) *width = plainWidth;
        if (height) *height = plainHeight;
        return result;
    }
    result.pixels.clear();
    SDL_Surface* loaded = LoadKnownImage(file);
    // Most images come as RGBA bytes already: those are read as they are.
    SDL_Surface* rgba = loaded && loaded->format->format == SDL_PIXELFORMAT_RGBA32 ? loaded
                        : loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)
                                 : nullptr;
    if (loaded && loaded != rgba) SDL_FreeSurface(loaded);
    if (!rgba) {
        result.error = "Resources: cannot read the image " + file.generic_string() + ": " + IMG_GetError();
        return result;
    }
    const auto w = static_cast<size_t>(rgba->w);
    result.pixels.resize(w * static_cast<size_t>(rgba->h));
    // The file's rows run top down, a texture's bottom up; RGBA32 bytes are a Color32's.
    static_assert(sizeof(Color32) == 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(rgba->h - 1 - y) * rgba->pitch;
        Color32* out = result.pixels.data() + static_cast<size_t>(y) * w;
        for (size_t x = 0; x < w; ++x) out[x] = Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
    }
    if (width) *width = rgba->w;
    if (height) *height = rgba->h;
    SDL_FreeSurface(rgba);
    return result;
}

// The size a PNG file's header gives (its signature, then the IHDR chunk), or false when
// the file does not start as a PNG should.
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

// The images waiting to be decoded, in the order they were loaded. One background thread
// at the lowest priority decodes them when a processor is free; the frames decode a few
// after each presented frame (ImageDrain), so that they are ready before they are first
// drawn even on one busy processor. A texture drawn sooner decodes itself (see
// PendingPixels::Take).
class ImageDecoder {
public:
    static ImageDecoder& Get() {
        static ImageDecoder decoder;
        return decoder;
    }
    ~ImageDecoder() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }
    void Add(std::weak_ptr<PendingPixels> pending) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(pending));
        StartWorker();
        wake_.notify_one();
    }
    // Decodes waiting images on this thread until `budget` has passed (at least one).
    void Drain(std::chrono::steady_clock::duration budget) {
        const auto until = std::chrono::steady_clock::now() + budget;
        do {
            std::shared_ptr<PendingPixels> next = Next();
            if (!next) return;
            next->Prepare();
        } while (std::chrono::steady_clock::now() < until);
    }

    size_t Waiting() {
        std::lock_guard lock(mutex_);
        return static_cast<size_t>(std::count_if(queue_.begin(), queue_.end(), [](const auto& p) {
            const std::shared_ptr<PendingPixels> pending = p.lock();
            return pending && !pending->Ready();
        }));
    }
    void Background(bool on) {
        std::unique_lock lock(mutex_);
        background_ = on;
        if (on) StartWorker();
        if (on || !worker_.joinable()) return;
        stop_ = true;
        wake_.notify_all();
        lock.unlock();
        worker_.join();
        lock.lock();
        stop_ = false;
    }

private:
    ImageDecoder() = default;
    // Starts the background thread when it is wanted, there is work and it is not running
    // (the mutex held).
    void StartWorker() {
        if (!background_ || worker_.joinable() || queue_.empty()) return;
        // SDL2_image readies its PNG reader on first use: here, not on two threads at once.
        IMG_Init(IMG_INIT_PNG);
        worker_ = std::thread([this] { Run(); });
    }
    // The next image still waiting (nullptr when none is): one being decoded elsewhere
    // or already taken counts as done.
    std::shared_ptr<PendingPixels> Next() {
        std::lock_guard lock(mutex_);
        while (!queue_.empty()) {
            std::shared_ptr<PendingPixels> next = queue_.front().lock();
            queue_.pop_front();
            if (next) return next;
        }
        return nullptr;
    }
    void Run() {
        // Idle priority: the thread runs only when nothing else wants the processor.
        sched_param idle{};
        if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) != 0)
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_) return;
            }
            if (std::shared_ptr<PendingPixels> next = Next()) next->Prepare();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<PendingPixels>> queue_;
    bool stop_ = false;
    bool background_ = true;
    std::thread worker_;
};

// Decodes waiting images after each frame, once the frame is presented: added to the
// world after its drawing, it spends a few milliseconds of a frame on them.
class ImageDrain final : public Subsystem {
public:
    static constexpr auto kBudget = std::chrono::milliseconds(3);
    void EndFrame() override { ImageDecoder::Get().Drain(kBudget); }
};

// A texture of the image file `file`: a PNG file is decoded when its pixels are first
// needed (and ahead of that in the background); other files at once. nullptr, with an
// error naming the file, when it is no image.
std::unique_ptr<Texture> ReadImage(const std::filesystem::path& file, const std::string& name) {
    int width = 0, height = 0;
    if (ReadPngSize(file, width, height)) {
        // A damaged or hostile header must not make the engine reserve gigabytes.
        if (width > kMaxImageSide || height > kMaxImageSide) {
            Log::Error("Resources: the image " + file.generic_string() + " is " + std::to_string(width) + "x" +
                       std::to_string(height) + " pixels; images are at most " + std::to_string(kMaxImageSide) +
                       " pixels a side");
            return nullptr;
        }
        auto pending = std::make_shared<PendingPixels>([file] { return DecodeImage(file); });
        ImageDecoder::Get().Add(pending);
        if (World* world = World::TryCurrent(); world && !world->GetSubsystem<ImageDrain>())
            world->AddSubsystem<ImageDrain>();
        auto texture = std::make_unique<Texture>(name, width, height, std::move(pending));
        texture->Apply();
        return texture;
    }
    PendingPixels::Result decoded = DecodeImage(file, &width, &height);
    if (!decoded.error.empty()) {
        Log::Error(decoded.error);
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(name, width, height);
    texture->SetPixels(std::move(decoded.pixels));
    texture->Apply();
    return texture;
}

Object* LoadFile(const std::filesystem::path& rel);

// A PNG below the resources folder as a texture; "<name>_mask.png" beside it, when there
// is one, becomes its kit mask.
Object* LoadImage(const std::filesystem::path& file, const std::filesystem::path& rel) {
    auto texture = ReadImage(file, rel.stem().string());
    if (!texture) return nullptr;
    Texture* raw = texture.get();
    Cache().emplace(rel.generic_string(), std::move(texture));
    const std::string stem = rel.stem().string();
    if (stem.size() < 5 || stem.compare(stem.size() - 5, 5, "_mask") != 0) {
        std::filesystem::path maskRel = rel.parent_path() / (stem + "_mask.png");
        if (auto* mask = dynamic_cast<Texture*>(LoadFile(maskRel))) KitColors::SetMask(*raw, mask);
    }
    return raw;
}

bool IsSafe(const std::filesystem::path& p);

// The steps of reading a material file: each reads one entry into the material and answers
// false, with the error logged, when it cannot.

bool ReadColors(Material& material, const nlohmann::json& colors, const std::string& where) {
    for (auto& [name, c] : colors.items()) {
        const std::optional<std::vector<float>> rgba = json_reader::Floats(c, 3, 4);
        if (!rgba) {
            Log::Error(where + ": colors." + name + " must be [r, g, b] or [r, g, b, a]");
            return false;
        }
        material.SetColor(name, Color((*rgba)[0], (*rgba)[1], (*rgba)[2], rgba->size() == 4 ? (*rgba)[3] : 1.0f));
    }
    return true;
}

bool ReadFloats(Material& material, const nlohmann::json& floats, const std::string& where) {
    for (auto& [name, f] : floats.items()) {
        const std::optional<float> value = json_reader::Float(f);
        if (!value) {
            Log::Error(where + ": floats." + name + " must be a number");
            return false;
        }
        material.SetFloat(name, *value);
    }
    return true;
}

// The placement of texture `name`: the "offset" and "scale" beside its "file".
bool ReadPlacement(Material& material, const std::string& name, const nlohmann::json& texture,
                   const std::string& where) {
    for (auto& [part, v] : texture.items()) {
        if (part == "file") continue;
        const std::optional<std::vector<float>> xy = json_reader::Floats(v, 2, 2);
        const bool placement = part == "offset" || part == "scale";
        if (!placement || !xy) {
            Log::Error(where + ": textures." + name + "." + part +
                       (xy || !placement ? " is not a placement (file, offset, scale)" : " must be [x, y]"));
            return false;
        }
        if (part == "offset") material.SetTextureOffset(name, Vector2((*xy)[0], (*xy)[1]));
        else material.SetTextureScale(name, Vector2((*xy)[0], (*xy)[1]));
    }
    return true;
}

bool ReadTextures(Material& material, const nlohmann::json& textures, const std::string& where) {
    for (auto& [name, t] : textures.items()) {
        // A path, or {"file": path, "offset": [x, y], "scale": [x, y]} with both placements optional.
        const nlohmann::json* file = t.is_object() && t.contains("file") ? &t["file"] : &t;
        Texture* texture = file->is_string() && IsSafe(file->get<std::string>())
                               ? dynamic_cast<Texture*>(LoadFile(file->get<std::string>()))
                               : nullptr;
        if (!texture) {
            Log::Error(where + ": textures." + name + " names no image below the resources folder");
            return false;
        }
        material.SetTexture(name, texture);
        if (t.is_object() && !ReadPlacement(material, name, t, where)) return false;
    }
    return true;
}

// A material file (.mat, JSON): {"renderQueue": 2000, "colors": {"_Color": [r, g, b, a]},
// "floats": {"_Glow": 0.5}, "textures": {"_MainTex": "art/grass.png"}}, every part
// optional, textures named by their path below the resources folder, or placed as well:
// {"_MainTex": {"file": "art/grid.png", "offset": [0, 0.75], "scale": [0.25, 0.25]}}. nullptr, with an
// error naming the file and the entry, when it cannot be read.
std::unique_ptr<Material> ReadMaterial(const std::filesystem::path& file, const std::filesystem::path& rel) {
    const std::string where = "Resources: material " + rel.generic_string();
    auto bytes = files::ReadFile(file);
    if (!bytes) {
        Log::Error(where + ": cannot be read");
        return nullptr;
    }
    std::string parseError;
    const std::optional<nlohmann::json> j = json_reader::Parse(*bytes, parseError);
    if (!j || !j->is_object()) {
        Log::Error(where + ": is not a JSON object");
        return nullptr;
    }
    auto material = std::make_unique<Material>(rel.stem().string());
    // The entries in the file's order: the first bad one is the one reported.
    for (auto& [key, value] : j->items()) {
        bool read = true;
        if (key == "renderQueue") {
            if (!value.is_number_integer()) {
                Log::Error(where + ": renderQueue must be a whole number");
                return nullptr;
            }
            material->RenderQueue(value.get<int>());
        } else if (key == "colors" && value.is_object()) {
            read = ReadColors(*material, value, where);
        } else if (key == "floats" && value.is_object()) {
            read = ReadFloats(*material, value, where);
        } else if (key == "textures" && value.is_object()) {
            read = ReadTextures(*material, value, where);
        } else {
            Log::Error(where + ": unknown entry \"" + key + "\" (renderQueue, colors, floats, textures)");
            return nullptr;
        }
        if (!read) return nullptr;
    }
    return material;
}

// A path that stays inside the resources folder: relative, without "..".
bool IsSafe(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// The loaders of the library's own file types, by extension.
std::unordered_map<std::string, Resources::Loader>& Loaders() {
    static std::unordered_map<std::string, Resources::Loader> loaders;
    return loaders;
}

// The paths being read right now (a file's loader may load other files).
std::unordered_set<std::string>& Loading() {
    static std::unordered_set<std::string> loading;
    return loading;
}

constexpr const char* kBuiltInExtensions[] = {".json", ".txt", ".bytes", ".png", ".mat", ".wav", ".ogg"};

Object* LoadFile(const std::filesystem::path& rel) {
    const std::filesystem::path file = SceneFile::AssetRoot() / "resources" / rel;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    if (rel.extension() == ".json") {
        World* w = World::TryCurrent();
        return w ? w->LoadTemplate(("resources" / rel).generic_string()) : nullptr;
    }
    if (rel.extension() == ".wav" || rel.extension() == ".ogg")
        return AudioClip::LoadFile(file, ("resources" / rel).generic_string());
    std::string key = rel.generic_string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    if (rel.extension() == ".png") return LoadImage(file, rel);
    // A file that names itself, directly or through others (a material's texture, a
    // translator's language file), would load without end: the inner load answers nullptr.
    if (!Loading().insert(key).second) {
        Log::Error("Resources: " + key + " names itself through the files it loads");
        return nullptr;
    }
    struct Done {
        const std::string& key;
        ~Done() { Loading().erase(key); }
    } done{key};
    if (auto loader = Loaders().find(rel.extension().string()); loader != Loaders().end()) {
        std::unique_ptr<Object> object = loader->second(file, ("resources" / rel).generic_string());
        if (!object) return nullptr;
        Object* raw = object.get();
        cache.emplace(key, std::move(object));
        return raw;
    }
    if (rel.extension() == ".mat") {
        auto material = ReadMaterial(file, rel);
        if (!material) return nullptr;
        Material* raw = material.get();
        cache.emplace(key, std::move(material));
        return raw;
    }
    auto bytes = files::ReadFile(file);
    if (!bytes) return nullptr;
    auto asset = std::make_unique<TextResource>(rel.stem().string(), std::move(*bytes));
    TextResource* raw = asset.get();
    cache.emplace(key, std::move(asset));
    return raw;
}

}  // namespace

Object* Resources::Load(std::string_view path) {
    std::filesystem::path rel(path);
    if (!IsSafe(rel)) return nullptr;
    if (rel.has_extension())
        if (Object* o = LoadFile(rel)) return o;
    for (const char* ext : kBuiltInExtensions) {
        std::filesystem::path candidate = rel;
        candidate += ext;
        if (Object* o = LoadFile(candidate)) return o;
    }
    for (const auto& [ext, loader] : Loaders()) {
        std::filesystem::path candidate = rel;
        candidate += ext;
        if (Object* o = LoadFile(candidate)) return o;
    }
    return nullptr;
}

void Resources::AddLoader(const std::string& extension, Loader read) {
    for (const char* builtIn : kBuiltInExtensions)
        if (extension == builtIn) {
            Log::Error("Resources: " + extension + " files are read by the engine; no other loader can take them");
            return;
        }
    if (extension.size() < 2 || extension[0] != '.') {
        Log::Error("Resources: a loader needs an extension with its dot, not \"" + extension + "\"");
        return;
    }
    if (read)
        Loaders()[extension] = std::move(read);
    else
        Loaders().erase(extension);
}

Sprite* Resources::LoadSprite(std::string_view path, float pixelsPerUnit) {
    auto* texture = Load<Texture>(path);
    if (!texture) return nullptr;
    std::string key = std::string(path) + "#sprite@" + std::to_string(pixelsPerUnit);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return static_cast<Sprite*>(it->second.get());
    auto sprite = std::make_unique<Sprite>(texture->Name());
    sprite->texture = texture;
    sprite->rect = Rect(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    Sprite* raw = sprite.get();
    cache.emplace(std::move(key), std::move(sprite));
    return raw;
}

void Resources::UnloadAll() {
    Cache().clear();
    AudioClip::UnloadAll();
}

size_t Resources::ImagesWaiting() { return ImageDecoder::Get().Waiting(); }

void Resources::DecodeInBackground(bool on) { ImageDecoder::Get().Background(on); }

void Resources::InstallSceneResolver() {
    SceneFile::SetAssetResolver([](const std::string& path, const Type& expected, std::string& error) -> Object* {
        std::filesystem::path p(path);
        auto it = p.begin();
        if (it == p.end() || *it != "resources") {
            error = "asset paths start with \"resources/\"";
            return nullptr;
        }
        const std::string rel = p.lexically_relative("resources").generic_string();
        Object* o = Resources::Load(rel);
        // An image named where a sprite is expected is the sprite of the whole image.
        if (o && dynamic_cast<Texture*>(o) && TypeOf<Sprite>().IsAssignableTo(expected) &&
            !o->GetType().IsAssignableTo(expected))
            o = Resources::LoadSprite(rel);
        if (!o) {
            error = "there is no such resource";
            return nullptr;
        }
        if (!o->GetType().IsAssignableTo(expected)) {
            error = "it is a " + o->GetType().Name() + ", not a " + expected.Name();
            return nullptr;
        }
        return o;
    });
}

void RegisterAssetTypes() { Reflect<TextResource>("TextResource").Base<Object>(); }

}  // namespace engine
