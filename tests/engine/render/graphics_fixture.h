#pragma once
// The drawing fixture: a 64×48 headless picture, a camera, and solid textures and
// sprites to draw (the drawing tests and the tests of images loaded by path use it).

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "support/engine_fixture.h"

namespace engine::testing {

namespace colours {
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kGrey{200, 200, 200, 255};
}  // namespace colours

// A 64×48 picture seen by an orthographic camera where one world unit is one pixel and
// the world origin is the picture's centre (32, 24).
class GraphicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        graphics = &world().AddSubsystem<Graphics>(BackendKind::Headless, GraphicsOptions{64, 48, "test"});
        camera = &MakeCamera();
    }

    Camera& MakeCamera(float z = -10) {
        SceneObject& object = SceneObject::Create("Camera");
        object.GetTransform().Position({0, 0, z});
        Camera& c = object.AddComponent<Camera>();
        c.orthographic = true;
        c.orthographicSize = 24;
        c.backgroundColor = Color(0, 0, 0, 1);
        return c;
    }

    Texture& SolidTexture(Color32 color, int w = 8, int h = 8) {
        Texture& t = world().CreateAsset<Texture>("solid", w, h);
        t.SetPixels(std::vector<Color32>(static_cast<size_t>(w * h), color));
        t.filterMode = Texture::FilterMode::Point;
        return t;
    }

    // An 8×8 sprite (one pixel per unit) centred at `position`.
    SpriteRenderer& MakeSprite(Texture& texture, Vector3 position) {
        SceneObject& object = SceneObject::Create("Sprite");
        object.GetTransform().Position(position);
        auto& r = object.AddComponent<SpriteRenderer>();
        r.sprite = &Sprite::Create(texture, {}, {0.5f, 0.5f}, 1.0f);
        return r;
    }

    Color32 Frame(int x, int y) {
        StepFrames(1);
        return graphics->ReadPixel(x, y);
    }

    Graphics* graphics = nullptr;
    Camera* camera = nullptr;
};

}  // namespace engine::testing
