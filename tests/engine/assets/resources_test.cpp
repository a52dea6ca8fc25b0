// Resources by path: templates, text assets, the extension search, unsafe paths, text
// assets named from scene files, and images decoded when first needed.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "support/engine_fixture.h"
#include "engine/base/files.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_file.h"
#include "engine/core/script.h"
#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine::testing {
namespace {

// A component with a single asset field, through which scene files can name a text resource.
class Rules : public Script {
public:
    Ref<TextResource> text;
};

// Each test writes its own files below the temporary folder. Load takes paths relative to
// `resources/` there, while scene files write the same paths with `resources/` in front.
class ResourcesTest : public EngineTest {
protected:
    // Scene files and the expected error texts use these two names, "Rules" and "text", so a
    // change here must be made there too.
    void RegisterTypes() override { Reflect<Rules>("Rules").Base<Script>().Field("text", &Rules::text); }

    // A 2×2 picture at `name` below the temporary folder.
    void WriteTexture(const std::string& name) {
        // The empty file comes first to get a full path in an existing folder; IMG_SavePNG then
        // overwrites it and would not make the folder itself.
        const std::filesystem::path file = WriteFile(name, "");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // A picture `w` wide at `name` below the temporary folder, its RGBA pixels given from
    // the top row down.
    std::filesystem::path WritePicture(const std::string& name, int w, const std::vector<Color32>& topDown) {
        const std::filesystem::path file = WriteFile(name, "");
        // The height follows from the pixel count: 4 pixels at width 2 give 2 rows. `w` must
        // divide the count, or the division drops the incomplete last row.
        const int h = static_cast<int>(topDown.size()) / w;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // ASSERT_NE returns without a value and cannot be used in a function that returns a path,
        // hence the check and the early return by hand.
        EXPECT_NE(s, nullptr);
        if (!s) return file;
        // Rows are copied one at a time because a surface's pitch may be longer than its `w` * 4
        // bytes of pixels. Color32 goes in as it lies in memory, in the byte order of RGBA32.
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                        topDown.data() + static_cast<ptrdiff_t>(y) * w, static_cast<size_t>(w) * 4);
        EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return file;
    }
};

// Green is half transparent, so a reader that loses the alpha channel fails the comparisons.
const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 128), kBlue(0, 0, 255, 255);

TEST_F(ResourcesTest, FindsTemplatesAndTextResourcesWithOrWithoutTheirExtension) {
    WriteFile("resources/AdsController.json", R"({"objects": [{"name": "AdsController"}]})");
    WriteFile("resources/lang/english.bytes", "hello\n");
    auto* t = Resources::Load<SceneObject>("AdsController");
    ASSERT_NE(t, nullptr);
    // A scene object loaded by path is a template, not an object placed in the scene.
    EXPECT_TRUE(t->IsTemplate());
    EXPECT_EQ(Resources::Load("AdsController.json"), t);
    auto* text = Resources::Load<TextResource>("lang/english");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Bytes(), "hello\n");
    // The name is the file's own, without folder or extension.
    EXPECT_EQ(text->Name(), "english");
    EXPECT_EQ(Resources::Load("lang/english.bytes"), text) << "loaded once, then cached";
    // The path does exist, but a typed load gives null when the resource is of another type.
    EXPECT_EQ(Resources::Load<TextResource>("AdsController"), nullptr) << "a template is not a text asset";
}

TEST_F(ResourcesTest, ALoaderReadsItsOwnFilesButNotTheEnginesOwn) {
    WriteFile("resources/lists/teams.thing", "a,b,c");
    int reads = 0;
    Resources::AddLoader(".thing", [&](const std::filesystem::path& file, const std::string& path) {
        ++reads;
        auto bytes = files::ReadFile(file);
        // The prefix shows that the bytes came through this loader: "a,b,c" on disk becomes
        // "thing:a,b,c".
        return bytes ? std::make_unique<TextResource>(path, "thing:" + *bytes) : nullptr;
    });
    auto* thing = Resources::Load<TextResource>("lists/teams");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->Bytes(), "thing:a,b,c");
    // The loader is handed the path with `resources/` in front, and the name it gives the object
    // is kept, unlike the short name of a text file the engine reads itself.
    EXPECT_EQ(thing->Name(), "resources/lists/teams.thing");
    EXPECT_EQ(Resources::Load("lists/teams.thing"), thing);
    EXPECT_EQ(reads, 1) << "read once, then cached";
    // The engine's own extensions cannot be taken over: the attempt is logged, and templates and
    // scenes go on being read as before.
    Resources::AddLoader(".json", [](const std::filesystem::path&, const std::string&) { return nullptr; });
    EXPECT_TRUE(log.Contains("Resources: .json files are read by the engine"));
    Resources::AddLoader("thing", {});
    EXPECT_TRUE(log.Contains("a loader needs an extension with its dot"));
    // An empty function takes the loader away. What it has loaded is still cached, so UnloadAll
    // must follow before the file is read afresh.
    Resources::AddLoader(".thing", {});
    Resources::UnloadAll();
    auto* plain = Resources::Load<TextResource>("lists/teams.thing");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Bytes(), "a,b,c") << "without its loader the file is raw bytes again";
}

TEST_F(ResourcesTest, MissingAndUnsafePathsFindNothing) {
    // The file really exists, next to the resources folder, so "../secret.txt" would find it if
    // leading out were allowed. A missing file would prove nothing.
    WriteFile("secret.txt", "outside the resources folder");
    // The last path starts inside the folder and climbs out halfway: "a/../../secret" comes down
    // to "../secret".
    for (const char* path : {"", "nothing", "../secret", "../secret.txt", "/etc/passwd", "a/../../secret"})
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
}

// A link below the resources folder is followed while it stays inside the folder; one that
// leads out is refused as ".." is.
TEST_F(ResourcesTest, LinksLeadingOutOfTheResourcesFolderAreRefusedAsDotDotIs) {
    namespace fs = std::filesystem;
    WriteFile("outside/secret.txt", "outside the resources folder");
    WriteFile("resources/inside/rules.txt", "no balls");
    // Two links that lead out, to a file and to a folder. In "out/secret.txt" the last part is an
    // ordinary file, so the folders on the way have to be resolved as well.
    fs::create_symlink(TempDir() / "outside" / "secret.txt", TempDir() / "resources" / "secret.txt");
    fs::create_directory_symlink(TempDir() / "outside", TempDir() / "resources" / "out");
    // Two links that stay inside. This one is relative and counts from its own folder, so it means
    // resources/inside/rules.txt; the next is absolute and ends in the same folder.
    fs::create_symlink("inside/rules.txt", TempDir() / "resources" / "rules.txt");
    fs::create_directory_symlink(TempDir() / "resources" / "inside", TempDir() / "resources" / "also");
    struct Case {
        const char* path;
        const char* text;  // nullptr: refused
    };
    for (const Case& c : {Case{"../outside/secret.txt", nullptr}, Case{"secret.txt", nullptr}, Case{"secret", nullptr},
                          Case{"out/secret.txt", nullptr}, Case{"rules.txt", "no balls"}, Case{"also/rules", "no balls"}}) {
        SCOPED_TRACE(c.path);
        log.Clear();
        auto* text = Resources::Load<TextResource>(c.path);
        if (c.text) {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->Text(), c.text);
        } else {
            EXPECT_EQ(text, nullptr);
        }
        // Load stays silent about a refused path. The scene loader, which knows the object,
        // component and field, writes the error instead.
        EXPECT_TRUE(log.Lines().empty()) << "the caller reports it: " << ::testing::PrintToString(log.Texts());
        // Named by a scene file.
        auto doc = SceneFile::Parse(std::string(R"({"objects": [{"name": "R", "components": [{"type": "Rules",
            "fields": {"text": {"asset": "resources/)") + c.path + R"("}}}]}]})", "rules.json");
        ASSERT_TRUE(doc);
        EXPECT_EQ(SceneFile::Instantiate(*doc, "rules.json", world().CurrentScene()), c.text != nullptr);
        if (!c.text) {
            // The whole log is compared: one line, which says that the path leaves the folder
            // rather than that the file is missing.
            EXPECT_EQ(log.Texts(), std::vector<std::string>{std::string("rules.json: object \"R\", component Rules, "
                                                                        "field \"text\": asset \"resources/") +
                                                            c.path + "\" not found: the path leaves the resources folder"});
        }
    }
}

TEST_F(ResourcesTest, SceneFilesNameTextResources) {
    WriteFile("resources/rules.txt", "no balls");
    auto doc = SceneFile::Parse(
        R"({"objects": [{"name": "R", "components": [{"type": "Rules", "fields": {"text": {"asset": "resources/rules.txt"}}}]}]})",
        "rules.json");
    ASSERT_TRUE(doc);
    ASSERT_TRUE(SceneFile::Instantiate(*doc, "rules.json", world().CurrentScene()));
    EXPECT_EQ(SceneObject::Find("R")->GetComponent<Rules>()->text->Text(), "no balls");

    auto bad = SceneFile::Parse(
        R"({"objects": [{"name": "R", "components": [{"type": "Rules", "fields": {"text": {"asset": "resources/none.txt"}}}]}]})",
        "rules.json");
    // The text is well-formed JSON, so the missing asset comes to light when the scene is built,
    // not when it is parsed.
    EXPECT_FALSE(SceneFile::Instantiate(*bad, "rules.json", world().CurrentScene()));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "rules.json: object \"R\", component Rules, field \"text\": asset \"resources/none.txt\" not "
                        "found: there is no such resource"));
}

TEST_F(ResourcesTest, MaterialFilesAreSharedMaterialsAndBadOnesAreRefusedByEntry) {
    WriteFile("resources/materials/kit.mat",
              R"({"renderQueue": 2500, "colors": {"_Primary": [1, 0, 0], "_Skin": [0.8, 0.6, 0.4, 0.5]},
                  "floats": {"_Glow": 0.25}})");
    auto* kit = Resources::Load<Material>("materials/kit");
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->RenderQueue(), 2500);
    // Three numbers make an opaque colour: the alpha left out becomes 1. The next colour gives its
    // own, 0.5.
    EXPECT_EQ(kit->GetColor("_Primary"), Color(1, 0, 0, 1));
    EXPECT_EQ(kit->GetColor("_Skin"), Color(0.8f, 0.6f, 0.4f, 0.5f));
    EXPECT_FLOAT_EQ(kit->GetFloat("_Glow"), 0.25f);
    EXPECT_EQ(Resources::Load("materials/kit.mat"), kit) << "one shared material";

    // A texture may come with its placement.
    WriteTexture("resources/art/grid.png");
    // Paths inside a material count from the resources folder, not from the material's own, so
    // "art/grid.png" is the picture just written.
    WriteFile("resources/materials/grid.mat",
              R"({"textures": {"_MainTex": {"file": "art/grid.png", "offset": [0, 0.75], "scale": [0.25, 0.5]}}})");
    auto* grid = Resources::Load<Material>("materials/grid.mat");
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(grid->MainTexture(), nullptr);
    EXPECT_EQ(grid->GetTextureOffset("_MainTex"), Vector2(0, 0.75f));
    EXPECT_EQ(grid->GetTextureScale("_MainTex"), Vector2(0.25f, 0.5f));

    struct Case {
        const char* text;
        const char* error;
    };
    // One mistake per row, each named by its place in the file. A picture path that leads out of
    // the folder and an entry without a file get the same message.
    for (Case c : {Case{"[1, 2]", "is not a JSON object"},
                   Case{R"({"colors": {"_Color": [1, 0]}})", "colors._Color must be [r, g, b] or [r, g, b, a]"},
                   Case{R"({"renderQueue": "late"})", "renderQueue must be a whole number"},
                   Case{R"({"textures": {"_MainTex": "../secret.png"}})", "textures._MainTex names no image"},
                   Case{R"({"textures": {"_MainTex": {"offset": [0, 0]}}})", "textures._MainTex names no image"},
                   Case{R"({"textures": {"_MainTex": {"file": "art/grid.png", "scale": 2}}})",
                        "textures._MainTex.scale must be [x, y]"},
                   Case{R"({"textures": {"_MainTex": {"file": "art/grid.png", "tint": [1, 1]}}})",
                        "textures._MainTex.tint is not a placement (file, offset, scale)"},
                   Case{R"({"shader": "toon"})", "unknown entry \"shader\""}}) {
        WriteFile("resources/materials/bad.mat", c.text);
        // Every case rewrites the same path, so anything kept from the last one is dropped first.
        // The materials loaded above are not touched after this.
        Resources::UnloadAll();
        EXPECT_EQ(Resources::Load("materials/bad.mat"), nullptr) << c.text;
        EXPECT_TRUE(log.Contains(std::string("Resources: material materials/bad.mat: ") + c.error))
            << c.text;
    }
}

// Found by fuzzing: a file that named itself loaded itself again without end.
TEST_F(ResourcesTest, FilesThatNameThemselvesLoadOnceAndFail) {
    WriteFile("resources/materials/self.mat", R"({"textures": {"_MainTex": "materials/self.mat"}})");
    // A circle of two: loading a.mat loads b.mat, which asks for a.mat while that is still being
    // loaded. The error names a.mat, the path asked for first.
    WriteFile("resources/materials/a.mat", R"({"textures": {"_MainTex": "materials/b.mat"}})");
    WriteFile("resources/materials/b.mat", R"({"textures": {"_MainTex": "materials/a.mat"}})");
    for (const char* path : {"materials/self.mat", "materials/a.mat"}) {
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        EXPECT_TRUE(log.Contains(std::string("Resources: ") + path + " names itself through the files it loads")) << path;
    }

    // A loader that loads the file it reads (as a translator loads its language files).
    WriteFile("resources/lists/loop.thing", "lists/loop.thing");
    // The file holds its own path, so this loader calls Load for the very file it is reading. The
    // inner call gives null, the loader passes that on, and the outer call fails too.
    Resources::AddLoader(".thing", [](const std::filesystem::path& file, const std::string&) -> std::unique_ptr<Object> {
        if (!Resources::Load(*files::ReadFile(file))) return nullptr;
        return std::make_unique<TextResource>("loop", "");
    });
    EXPECT_EQ(Resources::Load("lists/loop.thing"), nullptr);
    Resources::AddLoader(".thing", {});
    // Once refused, the file loads normally when it no longer names itself.
    WriteFile("resources/materials/self.mat", R"({"renderQueue": 10})");
    // There is no UnloadAll before this, so neither the refusal nor the mark of being loaded may
    // stay behind after a failure.
    EXPECT_NE(Resources::Load<Material>("materials/self.mat"), nullptr);
}

TEST_F(ResourcesTest, ImagesKnowTheirSizeAtOnceAndTheirPixelsWhenFirstNeeded) {
    // 2 wide, 2 high: red and blue on top, green and red below.
    WritePicture("resources/art/flag.png", 2, {kRed, kBlue, kGreen, kRed});
    auto* flag = Resources::Load<Texture>("art/flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->Name(), "flag");
    EXPECT_EQ(flag->Width(), 2);
    EXPECT_EQ(flag->Height(), 2);
    // Must come before the call to Pixels, which decodes the picture. The size is known earlier,
    // without the pixels.
    EXPECT_TRUE(flag->PixelsPending());
    // The file's rows are red, blue and then green, red; the texture starts with the lower one, so
    // green, red comes first.
    EXPECT_EQ(flag->Pixels(), (std::vector<Color32>{kGreen, kRed, kRed, kBlue})) << "bottom row first";
    EXPECT_EQ(Resources::Load("art/flag.png"), flag);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, FramesDecodeWaitingImagesSoThatFirstUseFindsThemReady) {
    // With background decoding on, the number of waiting images could fall at any moment and the
    // count of 2 below would depend on timing. Off, they wait for a frame.
    Resources::DecodeInBackground(false);
    // The setting is shared by the whole program. A destructor puts it back even when a failed
    // ASSERT leaves the test early.
    struct Restore {
        ~Restore() { Resources::DecodeInBackground(true); }
    } restore;
    const std::filesystem::path a = WritePicture("resources/art/a.png", 1, {kRed, kBlue});
    const std::filesystem::path b = WritePicture("resources/art/b.png", 2, {kGreen, kBlue});
    auto* first = Resources::Load<Texture>("art/a");
    auto* second = Resources::Load<Texture>("art/b");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Resources::ImagesWaiting(), 2u);
    StepFrames(1);
    EXPECT_EQ(Resources::ImagesWaiting(), 0u);
    // Decoded already: the files are not read again.
    std::filesystem::remove(a);
    std::filesystem::remove(b);
    // Picture a is 1 wide and 2 high, so its rows turn round: blue, the lower one, comes first.
    // Picture b is a single row and keeps its order.
    EXPECT_EQ(first->Pixels(), (std::vector<Color32>{kBlue, kRed}));
    EXPECT_EQ(second->Pixels(), (std::vector<Color32>{kGreen, kBlue}));
    EXPECT_TRUE(log.Lines().empty());

    // An image used before any frame decodes itself and waits no more.
    WritePicture("resources/art/c.png", 1, {kRed});
    // Asking for a pixel decodes the picture on the spot and takes it off the waiting list; no
    // frame runs between here and the count.
    EXPECT_EQ(Resources::Load<Texture>("art/c")->GetPixel(0, 0), kRed);
    EXPECT_EQ(Resources::ImagesWaiting(), 0u);
}

TEST_F(ResourcesTest, ImageFilesThatAreNotWholePngsFailWhereTheyCan) {
    const std::filesystem::path good = WritePicture("resources/art/good.png", 2, {kRed, kBlue});
    const std::string png = *files::ReadFile(good);
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(bmp, nullptr);
    // A BMP picture, 3 by 1, stored under a .png name.
    const std::filesystem::path bmpFile = WriteFile("resources/art/other.png", "");
    ASSERT_EQ(SDL_SaveBMP(bmp, bmpFile.string().c_str()), 0);
    SDL_FreeSurface(bmp);
    WriteFile("resources/art/noise.png", "not a picture at all");
    // A PNG's signature and header chunk take 33 bytes, so 40 bytes keep the size but not the
    // pixels. The texture therefore loads with width 2, and the error comes at first use.
    WriteFile("resources/art/cut.png", png.substr(0, 40));
    std::string huge = png;  // the header promises 40000 x 40000 pixels (6.4 GB)
    // Width and height stand at bytes 16 to 23 of a PNG, high byte first: 0x9c40 is 40000. The
    // length of 8 is given because the text starts with a zero byte, where a plain string would
    // end.
    huge.replace(16, 8, std::string("\x00\x00\x9c\x40\x00\x00\x9c\x40", 8));
    WriteFile("resources/art/huge.png", huge);
    // A picture of another program's own format, whose header asks for an absurd size.
    static constexpr char kLayers[] = "gimp xcf \x83PNG\r\n\x1a\r\n\x1a\n\0\0\0\rIHDR\n<<svg";
    // The array has zero bytes inside, so its length comes from sizeof, less one for the closing
    // zero.
    WriteFile("resources/art/layers.png", std::string(kLayers, sizeof kLayers - 1));
    std::string wide = *files::ReadFile(bmpFile);  // its header now says 300000 pixels wide
    // A BMP keeps its width at byte 18, low byte first: 0x000493e0 is 300000.
    wide.replace(18, 4, std::string("\xe0\x93\x04\x00", 4));
    WriteFile("resources/art/wide.png", wide);
    struct Case {
        const char* path;
        int width;          // 0: no texture
        const char* error;  // logged at load, or (with a texture) at first use; "" for none
    };
    for (const Case& c : {Case{"art/other.png", 3, ""},  // another format under a .png name is read at once
                          Case{"art/noise.png", 0, "Resources: cannot read the image"},
                          Case{"art/cut.png", 2, "Resources: cannot read the image"},
                          Case{"art/huge.png", 0, "images are at most 8192 pixels a side"},
                          Case{"art/layers.png", 0, "not a PNG or BMP file"},
                          Case{"art/wide.png", 0, "larger than the engine reads"}}) {
        log.Clear();
        auto* texture = Resources::Load<Texture>(c.path);
        ASSERT_EQ(texture != nullptr, c.width > 0) << c.path;
        if (texture) {
            EXPECT_EQ(texture->Width(), c.width) << c.path;
            // The pictures that load are one row high, so the pixel count equals the width, even
            // for the cut one. Asking for the pixels also brings out the cut picture's error,
            // before the log is checked.
            EXPECT_EQ(texture->Pixels().size(), static_cast<size_t>(c.width)) << c.path;
        }
        EXPECT_EQ(log.Contains(c.error), *c.error != 0) << c.path;
        if (*c.error) {
            EXPECT_TRUE(log.Contains(c.path)) << c.path << ": the error names the file";
        }
    }
    auto* cut = Resources::Load<Texture>("art/cut.png");
    EXPECT_EQ(cut->GetPixel(1, 0), Color32(255, 0, 255, 255)) << "what could not be read shows checks";
}

// What SDL2_image reads from `file`, as texture pixels (bottom row first).
std::vector<Color32> ReadWithSdlImage(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    // The conversion makes a second surface and leaves the first alone, so each is freed
    // separately.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    std::vector<Color32> pixels;
    if (!rgba) return pixels;
    // SDL surfaces start with the top row and textures with the bottom one, so the rows are walked
    // backwards.
    for (int y = rgba->h - 1; y >= 0; --y)
        for (int x = 0; x < rgba->w; ++x) {
            const auto* p = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch + x * 4;
            pixels.emplace_back(p[0], p[1], p[2], p[3]);
        }
    SDL_FreeSurface(rgba);
    return pixels;
}

TEST_F(ResourcesTest, EveryKindOfPngReadsAsSdlImageReadsIt) {
    // RGBA and RGB (the fast reader's) and a palette (the general reader's), with rows
    // that libpng filters in different ways.
    struct Case {
        const char* name;
        Uint32 format;
    };
    for (const Case& c : {Case{"rgba", SDL_PIXELFORMAT_RGBA32}, Case{"rgb", SDL_PIXELFORMAT_RGB24},
                          Case{"palette", SDL_PIXELFORMAT_INDEX8}}) {
        // An odd width, so that rows do not fill the surface's pitch: 37 RGB pixels take 111
        // bytes, which SDL pads to 112.
        const int w = 37, h = 11;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(c.format), c.format);
        ASSERT_NE(s, nullptr) << c.name;
        // Only the INDEX8 surface has a palette. SDL starts one all white, which would make every
        // pixel look alike; here each entry gets its own colour, the products wrapping at 256.
        if (s->format->palette)
            for (int i = 0; i < 256; ++i)
                s->format->palette->colors[i] = SDL_Color{static_cast<Uint8>(i), static_cast<Uint8>(255 - i),
                                                          static_cast<Uint8>(i * 7), 255};
        auto* bytes = static_cast<uint8_t*>(s->pixels);
        // Every third row is an even ramp and the others are scrambled, to give the filters
        // different material. Values are cut to 8 bits, and the loop runs over the pitch, padding
        // included.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < s->pitch; ++x)
                bytes[y * s->pitch + x] = static_cast<uint8_t>(y % 3 == 0 ? x * 5 : (x * x + y * 31) ^ (y * 17));
        const std::filesystem::path file = WriteFile(std::string("resources/kinds/") + c.name + ".png", "");
        ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        auto* texture = Resources::Load<Texture>(std::string("kinds/") + c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_EQ(texture->Pixels(), ReadWithSdlImage(file)) << c.name;
    }
    // And every image the game ships.
    SceneFile::AssetRoot(CRICKET_ASSETS_FOR_TESTS);
    const std::filesystem::path resources = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "resources";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
        if (entry.path().extension() != ".png") continue;
        // Load wants the path below the resources folder, with forward slashes. The extension
        // stays on, so the search cannot settle on another file of the same name.
        const std::string rel = entry.path().lexically_relative(resources).generic_string();
        auto* texture = Resources::Load<Texture>(rel);
        ASSERT_NE(texture, nullptr) << rel;
        EXPECT_EQ(texture->Pixels(), ReadWithSdlImage(entry.path())) << rel;
    }
    // One check for the whole test: none of these pictures may leave a line on the log.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine::testing
