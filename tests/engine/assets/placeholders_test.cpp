// Pictures and sounds that scene files name but that are missing or damaged: the scene
// loads with a placeholder in their place (checks for a picture, silence for a sound), and
// each such file is one error on the log, however often it is named.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/files.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/engine_fixture.h"

namespace engine::testing {
namespace {

class Looks : public Script {
public:
    Ref<Sprite> sprite;
    Ref<Texture> texture;
    Ref<AudioClip> clip;
    Ref<Material> material;
};

class PlaceholdersTest : public EngineTest {
protected:
    void RegisterTypes() override {
        Reflect<Looks>("Looks")
            .Base<Script>()
            .Field("sprite", &Looks::sprite)
            .Field("texture", &Looks::texture)
            .Field("clip", &Looks::clip)
            .Field("material", &Looks::material);
    }

    // The bytes of a 16 x 16 white PNG picture.
    std::string Png() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        EXPECT_NE(s, nullptr);
        if (!s) return {};
        SDL_FillRect(s, nullptr, 0xffffffffu);
        const std::filesystem::path file = WriteFile("white.png", "");
        EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return files::ReadFile(file).value_or("");
    }

    // Loads a scene of one object "P" whose Looks component sets `field` to the asset `path`.
    bool LoadScene(const std::string& name, const std::string& field, const std::string& path) {
        auto doc = SceneFile::Parse(R"({"objects": [{"name": ")" + name +
                                        R"(", "components": [{"type": "Looks", "fields": {")" + field +
                                        R"(": {"asset": ")" + path + R"("}}}]}]})",
                                    name + ".json");
        return doc && SceneFile::Instantiate(*doc, name + ".json", world().CurrentScene());
    }
};

const Color32 kMagenta(255, 0, 255, 255), kBlack(0, 0, 0, 255);

// True when `texture` shows magenta and black squares of 8 pixels, starting with either.
bool Checkered(const Texture& texture) {
    const Color32 first = texture.GetPixel(0, 0);
    if (first != kMagenta && first != kBlack) return false;
    const Color32 other = first == kMagenta ? kBlack : kMagenta;
    for (int y = 0; y < std::min(16, texture.Height()); ++y)
        for (int x = 0; x < std::min(16, texture.Width()); ++x)
            if (texture.GetPixel(x, y) != ((x / 8 + y / 8) % 2 == 0 ? first : other)) return false;
    return texture.Width() >= 16 && texture.Height() >= 16;
}

TEST_F(PlaceholdersTest, MissingOrDamagedPicturesAndSoundsLoadAsPlaceholdersWithOneErrorEach) {
    const std::string png = Png();
    ASSERT_FALSE(png.empty());
    struct Case {
        const char* what;
        const char* field;
        const char* file;                  // below resources/, as the scene names it
        std::optional<std::string> bytes;  // nullopt: no such file
        const char* material = nullptr;    // a material naming the file, named by the scene instead
    } cases[] = {
        {"missing picture", "sprite", "art/gone.png", std::nullopt},
        {"damaged picture", "sprite", "art/noise.png", "this is no picture"},
        {"picture cut short", "texture", "art/cut.png", png.substr(0, 60)},
        {"missing sound", "clip", "sounds/gone.wav", std::nullopt},
        {"damaged sound", "clip", "sounds/noise.wav", "this is no sound"},
        {"material's missing picture", "material", "art/lost.png", std::nullopt, "materials/lost.mat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        if (c.bytes) WriteFile(std::string("resources/") + c.file, *c.bytes);
        if (c.material)
            WriteFile(std::string("resources/") + c.material,
                      std::string(R"({"textures": {"_MainTex": ")") + c.file + R"("}})");
        const std::string named = std::string("resources/") + (c.material ? c.material : c.file);
        ASSERT_TRUE(LoadScene(std::string(c.what) + " 1", c.field, named)) << ::testing::PrintToString(log.Texts());
        Looks* looks = SceneObject::Find(std::string(c.what) + " 1")->GetComponent<Looks>();
        const Texture* picture = looks->sprite ? looks->sprite->texture.Get()
                                 : looks->material ? looks->material->MainTexture()
                                                   : looks->texture.Get();
        if (std::string(c.field) == "clip") {
            ASSERT_TRUE(looks->clip);
            EXPECT_GT(looks->clip->Length(), 0.0f);
            EXPECT_TRUE(std::all_of(looks->clip->Samples().begin(), looks->clip->Samples().end(),
                                    [](float s) { return s == 0.0f; }))
                << "a silent sound";
        } else {
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(Checkered(*picture));
        }
        // Named again by another scene object, and on through more frames: nothing more on the log.
        ASSERT_TRUE(LoadScene(std::string(c.what) + " 2", c.field, named));
        StepFrames(5);
        ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.file), std::string::npos) << "names the file: " << log.Lines()[0].text;
    }
}

TEST_F(PlaceholdersTest, TextsAndAssetsOfTheWrongTypeStayErrors) {
    WriteFile("resources/rules.txt", "no balls");
    EXPECT_FALSE(LoadScene("Wrong type", "sprite", "resources/rules.txt"));
    EXPECT_TRUE(log.Contains("asset \"resources/rules.txt\" not found: it is a TextResource, not a Sprite"));
    EXPECT_FALSE(LoadScene("Missing text", "material", "resources/materials/none.mat"));
    EXPECT_TRUE(log.Contains("asset \"resources/materials/none.mat\" not found: there is no such resource"));
}

}  // namespace
}  // namespace engine::testing
