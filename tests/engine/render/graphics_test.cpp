// The render subsystem drawing headless frames: placement, flipping, culling, draw order,
// texture uploads, kit colours, the overlay and screenshots.

#include "engine/render/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/kit_colors.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/graphics_fixture.h"

namespace engine {
namespace {

using testing::GraphicsTest;
using namespace testing::colours;

TEST_F(GraphicsTest, SpriteCoversItsScreenRectangle) {
    MakeSprite(SolidTexture(kRed), {4, 4, 0});  // world [0, 8]², screen [32, 40) × [24, 32)
    StepFrames(1);
    EXPECT_EQ(graphics->ReadPixel(32, 24), kRed);
    EXPECT_EQ(graphics->ReadPixel(39, 31), kRed);
    EXPECT_EQ(graphics->ReadPixel(31, 28), kBlack);
    EXPECT_EQ(graphics->ReadPixel(36, 23), kBlack);
    EXPECT_EQ(graphics->ReadPixel(40, 28), kBlack);
    EXPECT_EQ(graphics->ReadPixel(36, 32), kBlack);
}

TEST_F(GraphicsTest, SpritesOnlyMovedAndScaledDrawAsThoseUnderAParentDo) {
    // Translucent texels of many colours, sprites half a texel off, flipped, stretched by
    // whole and by broken numbers, and cut by the picture's edges: drawn at the root (the
    // short way to their corners) and again each under an unmoved parent (the full matrices).
    Texture& texture = world().CreateAsset<Texture>("pattern", 8, 8);
    std::vector<Color32> texels;
    for (int i = 0; i < 64; ++i)
        texels.emplace_back(static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 11), static_cast<uint8_t>(i * 5),
                            static_cast<uint8_t>(i % 3 == 0 ? 255 : i % 3 == 1 ? 0 : i * 4));
    texture.SetPixels(texels);
    texture.filterMode = Texture::FilterMode::Point;
    const struct {
        Vector3 at, scale;
    } placed[] = {{{0.5f, 0.5f, 0}, {1, 1, 1}},     {{-10.25f, 6.5f, 0}, {2, 2, 1}}, {{-31, 21, 0}, {1, 1, 1}},
                  {{30.5f, -22, 0}, {2, 1, 1}},     {{12, -8, 0}, {-1, 1, 1}},       {{-14, -12, 0}, {1.5f, -2, 1}},
                  {{20, 10, 0}, {1, 1, -1}}};
    std::vector<SpriteRenderer*> sprites;
    for (const auto& p : placed) {
        sprites.push_back(&MakeSprite(texture, p.at));
        sprites.back()->GetTransform().LocalScale(p.scale);
    }
    StepFrames(1);
    const std::vector<Color32> atTheRoot = graphics->ReadPixels();
    EXPECT_GT(std::count_if(atTheRoot.begin(), atTheRoot.end(), [](Color32 c) { return c != kBlack; }), 300);
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    for (SpriteRenderer* sprite : sprites) sprite->GetTransform().SetParent(&parent);
    StepFrames(1);
    EXPECT_EQ(graphics->ReadPixels(), atTheRoot);
}

TEST_F(GraphicsTest, APerspectiveViewCutsAGroundReachingBehindTheCameraAtTheNearPlane) {
    camera->orthographic = false;
    camera->fieldOfView = 60.0f;
    camera->GetTransform().Position({0, 2, -10});
    // A 40 × 40 ground lying flat, from 10 units behind the camera to 30 in front.
    SpriteRenderer& ground = MakeSprite(SolidTexture(kRed), {0, 0, 0});
    ground.sprite = &Sprite::Create(*ground.sprite->texture, {}, {0.5f, 0.5f}, 0.2f);
    ground.GetTransform().Rotation(Quaternion::Euler(90, 0, 0));
    StepFrames(1);
    EXPECT_EQ(graphics->ReadPixel(32, 1), kRed);    // the ground just in front of the camera
    EXPECT_EQ(graphics->ReadPixel(2, 12), kRed);
    EXPECT_EQ(graphics->ReadPixel(32, 40), kBlack);  // the sky above the horizon
}

TEST_F(GraphicsTest, TextureCoordinatesBeyondTheTextureRepeatIt) {
    // A red-and-blue texture over a 16 × 8 quad, its texture scaled 2 across and moved
    // by a quarter: the stripes come out red, blue, red, blue, starting half-way in.
    Texture& t = world().CreateAsset<Texture>("stripes", 4, 2);
    t.SetPixels({kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue});
    t.filterMode = Texture::FilterMode::Point;
    Material& m = world().CreateAsset<Material>("stripes");
    m.MainTexture(&t);
    m.SetTextureScale("_MainTex", {2, 1});
    m.SetTextureOffset("_MainTex", {0.25f, 0});
    Mesh& mesh = world().CreateAsset<Mesh>("quad");
    mesh.Vertices({{0, 0, 0}, {0, 8, 0}, {16, 8, 0}, {16, 0, 0}});
    mesh.Uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.Triangles({0, 1, 2, 0, 2, 3});
    SceneObject& object = SceneObject::Create("Quad");
    object.AddComponent<MeshFilter>().mesh = &mesh;
    object.AddComponent<MeshRenderer>().SharedMaterial(&m);
    StepFrames(1);
    // World x 0..16 is screen x 32..48; u runs 0.25 .. 2.25: red to x 2, blue to 6, red to 10 ...
    std::vector<Color32> row;
    for (int x = 33; x < 48; x += 2) row.push_back(graphics->ReadPixel(x, 28));
    EXPECT_EQ(row, (std::vector<Color32>{kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue, kRed}));
}

TEST_F(GraphicsTest, TexturePixelZeroIsTheLowerLeftAndFlipXMirrors) {
    Texture& t = SolidTexture(kRed);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) t.SetPixel(x, y, kBlue);
    // A green 3×3 corner: SDL's software scaling may shift texels by one pixel at edges.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) t.SetPixel(x, y, kGreen);
    SpriteRenderer& r = MakeSprite(t, {0, 0, 0});  // screen [28, 36) × [20, 28)
    StepFrames(1);
    EXPECT_EQ(graphics->ReadPixel(29, 21), kGreen);
    EXPECT_EQ(graphics->ReadPixel(29, 26), kRed);
    EXPECT_EQ(graphics->ReadPixel(34, 21), kBlue);
    r.flipX = true;
    StepFrames(1);
    EXPECT_EQ(graphics->ReadPixel(34, 21), kGreen);
    EXPECT_EQ(graphics->ReadPixel(29, 21), kBlue);
    EXPECT_EQ(graphics->ReadPixel(34, 26), kRed);
}

TEST_F(GraphicsTest, OnlyLayersInTheCullingMaskAndLiveRenderersAreDrawn) {
    SpriteRenderer& r = MakeSprite(SolidTexture(kRed), {0, 0, 0});
    r.Owner().Layer(5);
    camera->cullingMask = ~(1 << 5);
    EXPECT_EQ(Frame(32, 24), kBlack);
    camera->cullingMask = 1 << 5;
    EXPECT_EQ(Frame(32, 24), kRed);
    r.Enabled(false);
    EXPECT_EQ(Frame(32, 24), kBlack);
    r.Enabled(true);
    r.Owner().SetActive(false);
    EXPECT_EQ(Frame(32, 24), kBlack);
    r.Owner().SetActive(true);
    Destroy(r.Owner());
    EXPECT_EQ(Frame(32, 24), kBlack);
}

struct OrderCase {
    const char* name;
    int queueA, orderA;
    float zA;
    int queueB, orderB;
    float zB;
    bool bOnTop;  // B (made second) covers A
};

class DrawOrder : public GraphicsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, SortsByQueueThenOrderThenDistanceThenSubmission) {
    const OrderCase& c = GetParam();
    SpriteRenderer& a = MakeSprite(SolidTexture(kRed), {0, 0, c.zA});
    SpriteRenderer& b = MakeSprite(SolidTexture(kBlue), {0, 0, c.zB});
    a.sortingOrder = c.orderA, b.sortingOrder = c.orderB;
    a.OwnMaterial().RenderQueue(c.queueA);
    b.OwnMaterial().RenderQueue(c.queueB);
    EXPECT_EQ(Frame(32, 24), c.bOnTop ? kBlue : kRed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(OrderCase{"same everything: later submitted on top", 2000, 0, 0, 2000, 0, 0, true},
                      OrderCase{"higher sorting order on top", 2000, 1, 0, 2000, 0, 0, false},
                      OrderCase{"nearer on top", 2000, 0, 0, 2000, 0, 1, false},
                      OrderCase{"order beats distance", 2000, 0, 0, 2000, 1, 5, true},
                      OrderCase{"queue beats order", 3000, -5, 0, 2000, 5, 0, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(GraphicsTest, PixelsReachTheScreenAfterApplyOnly) {
    Texture& t = SolidTexture(kRed);
    MakeSprite(t, {0, 0, 0});
    EXPECT_EQ(Frame(32, 24), kRed);
    const int64_t uploads = graphics->UploadCount();
    t.SetPixels(std::vector<Color32>(64, kBlue));
    EXPECT_EQ(Frame(32, 24), kRed);
    EXPECT_EQ(graphics->UploadCount(), uploads);
    t.Apply();
    EXPECT_EQ(Frame(32, 24), kBlue);
    EXPECT_EQ(graphics->UploadCount(), uploads + 1);
}

TEST_F(GraphicsTest, CamerasClearTheirViewportsInDepthOrder) {
    camera->rect = {0, 0, 0.5f, 1};
    camera->backgroundColor = Color(1, 0, 0, 1);
    Camera& right = MakeCamera();
    right.rect = {0.5f, 0, 0.5f, 1};
    right.backgroundColor = Color(0, 0, 1, 1);
    StepFrames(1);
    EXPECT_EQ(graphics->ReadPixel(10, 10), kRed);
    EXPECT_EQ(graphics->ReadPixel(50, 10), kBlue);
    // A full-screen camera drawn later with depth only keeps what is there and draws over it.
    Camera& over = MakeCamera();
    over.depth = 1;
    over.clearMode = Camera::ClearMode::DepthOnly;
    over.cullingMask = 1 << 7;
    SpriteRenderer& s = MakeSprite(SolidTexture(kGreen), {0, 0, 0});
    s.Owner().Layer(7);
    camera->cullingMask = right.cullingMask = ~(1 << 7);
    StepFrames(1);
    EXPECT_EQ(graphics->ReadPixel(10, 10), kRed);
    EXPECT_EQ(graphics->ReadPixel(32, 24), kGreen);
    EXPECT_EQ(graphics->ReadPixel(50, 10), kBlue);
}

// A sprite turned edge-on to the camera vanishes when drawn by its rotation, and shows its
// whole rectangle when it faces the camera: upright (turned about the world's up axis
// only) or square to the view. A camera looking down shows the difference between the two.
TEST_F(GraphicsTest, FacingSpritesTurnTowardsTheCameraWhenDrawn) {
    struct Case {
        SpriteFacing facing;
        float cameraPitch;  // degrees, looking down
        bool drawn;         // the sprite's centre pixel is red
        int halfHeight;     // rows of red above the centre (the sprite is 8 units tall)
    };
    const Case cases[] = {
        {SpriteFacing::Transform, 0, false, 0},
        {SpriteFacing::Upright, 0, true, 4},
        {SpriteFacing::Camera, 0, true, 4},
        // From 60 degrees above, an upright sprite is foreshortened to half its height;
        // one square to the view keeps all of it.
        {SpriteFacing::Camera, 60, true, 4},
        {SpriteFacing::Upright, 60, true, 2},
    };
    SpriteRenderer& s = MakeSprite(SolidTexture(kRed), {0, 0, 0});
    s.GetTransform().EulerAngles({0, 90, 0});  // edge-on to a camera looking along +Z
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.facing));
        s.facing = c.facing;
        Transform& view = camera->GetTransform();
        view.EulerAngles({c.cameraPitch, 0, 0});
        view.Position(view.Rotation() * Vector3(0, 0, -10));
        StepFrames(1);
        EXPECT_EQ(graphics->ReadPixel(32, 24) == kRed, c.drawn);
        int rows = 0;
        while (rows < 12 && graphics->ReadPixel(32, 24 + rows) == kRed) ++rows;
        if (c.drawn) {
            EXPECT_NEAR(rows, c.halfHeight, 1);
        }
    }
}

TEST_F(GraphicsTest, WithoutCamerasThePictureIsTheBackgroundColour) {
    Destroy(camera->Owner());
    StepFrames(2);
    EXPECT_EQ(graphics->ReadPixel(5, 5), static_cast<Color32>(Camera().backgroundColor));
}

TEST_F(GraphicsTest, OverlayDrawsInScreenPixelsAfterTheCameras) {
    MakeSprite(SolidTexture(kRed), {0, 0, 0});
    // Each frame's overlay is drawn once: submit before the frame ends.
    DrawItem quad;
    const Color c(0, 1, 0, 1);
    quad.vertices = {{{0, 0, 0}, c, {}}, {{33, 0, 0}, c, {}}, {{33, 10, 0}, c, {}}, {{0, 10, 0}, c, {}}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    graphics->SubmitOverlay(quad);
    graphics->DrawFrame();
    EXPECT_EQ(graphics->ReadPixel(2, 2), kGreen);
    EXPECT_EQ(graphics->ReadPixel(2, 12), kBlack);
    EXPECT_EQ(graphics->ReadPixel(32, 24), kRed);
    StepFrames(1);
    EXPECT_EQ(graphics->ReadPixel(2, 2), kBlack);
}

// Plain opaque rectangles at whole pixels are filled, not drawn as triangles: the picture
// must be what SDL's triangles give (the same quads with a degenerate triangle added,
// which keeps them on the triangle path).
TEST_F(GraphicsTest, PlainRectanglesLookAsTheirTrianglesWould) {
    MakeSprite(SolidTexture(kRed), {0, 0, 0});
    struct Case {
        const char* name;
        float left, bottom, right, top;
        std::vector<int32_t> indices;
        float alpha = 1.0f;
    };
    const std::vector<int32_t> diagonal{0, 1, 2, 0, 2, 3}, otherDiagonal{0, 1, 3, 1, 2, 3}, clockwise{0, 2, 1, 0, 3, 2};
    for (const Case& c : {Case{"inside", 3, 4, 20, 30, diagonal}, Case{"the other diagonal", 3, 4, 20, 30, otherDiagonal},
                          Case{"clockwise", 3, 4, 20, 30, clockwise}, Case{"past every edge", -7, -9, 90, 70, diagonal},
                          Case{"a pixel", 10, 10, 11, 11, diagonal}, Case{"between pixels", 3.5f, 4, 20.25f, 30, diagonal},
                          Case{"translucent", 3, 4, 20, 30, diagonal, 0.5f},
                          Case{"overlapping halves", 3, 4, 20, 30, {0, 1, 2, 0, 1, 3}}}) {
        SCOPED_TRACE(c.name);
        const Color colour(0.2f, 0.6f, 1.0f, c.alpha);
        DrawItem quad;
        quad.vertices = {{{c.left, c.bottom, 0}, colour, {}}, {{c.right, c.bottom, 0}, colour, {}},
                         {{c.right, c.top, 0}, colour, {}}, {{c.left, c.top, 0}, colour, {}}};
        quad.indices = c.indices;
        graphics->SubmitOverlay(quad);
        graphics->DrawFrame();
        const std::vector<Color32> filled = graphics->ReadPixels();
        quad.indices.insert(quad.indices.end(), {0, 0, 0});
        graphics->SubmitOverlay(quad);
        graphics->DrawFrame();
        const std::vector<Color32> triangles = graphics->ReadPixels();
        EXPECT_EQ(filled, triangles);
        EXPECT_NE(filled[static_cast<size_t>(10 * graphics->PictureWidth() + 10)], kRed) << "the rectangle is drawn";
    }
}

// A picture stretched over the whole of a large screen: every part of it lands where its
// texture coordinates say, in both triangles of the quad (large textured triangles are
// where a software rasteriser's fixed-point sums run out).
using LargeTexturedTrianglesTest = testing::EngineTest;

TEST_F(LargeTexturedTrianglesTest, AFullScreenPictureKeepsItsLayout) {
    Graphics& graphics = World::Current().AddSubsystem<Graphics>(BackendKind::Headless, GraphicsOptions{1280, 720, "test"});
    // Four columns across, two rows (the bottom row darker), opaque.
    const Color32 top[4] = {kRed, kGreen, kBlue, Color32(255, 255, 0, 255)};
    Texture& picture = World::Current().CreateAsset<Texture>("picture", 4, 2);
    for (int x = 0; x < 4; ++x) {
        picture.SetPixel(x, 1, top[x]);
        picture.SetPixel(x, 0, Color32(top[x].r / 2, top[x].g / 2, top[x].b / 2, 255));
    }
    picture.filterMode = Texture::FilterMode::Point;
    DrawItem quad;
    quad.texture = &picture;
    const Color white(1, 1, 1, 1);
    quad.vertices = {{{0, 0, 0}, white, {0, 0}}, {{1280, 0, 0}, white, {1, 0}}, {{1280, 720, 0}, white, {1, 1}},
                     {{0, 720, 0}, white, {0, 1}}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    graphics.SubmitOverlay(quad);
    graphics.DrawFrame();
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 2; ++row) {
            // The middle of each cell, and points near its corners, in both triangles.
            const int x0 = column * 320, y0 = row * 360;
            for (auto [dx, dy] : {std::pair{160, 180}, std::pair{20, 20}, std::pair{300, 20}, std::pair{20, 340},
                                  std::pair{300, 340}}) {
                SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row) + " at +" +
                             std::to_string(dx) + ",+" + std::to_string(dy));
                const Color32 want = row == 1 ? top[column]
                                              : Color32(top[column].r / 2, top[column].g / 2, top[column].b / 2, 255);
                EXPECT_EQ(graphics.ReadPixel(x0 + dx, y0 + dy), want);
            }
        }
}

// A textured triangle reaching a million pixels past the picture (a ground plane beside
// the camera) draws the part on screen, and only that part is cut up.
TEST_F(LargeTexturedTrianglesTest, AHugeTriangleDrawsItsPartOnScreen) {
    Graphics& graphics = World::Current().AddSubsystem<Graphics>(BackendKind::Headless, GraphicsOptions{1280, 720, "test"});
    Texture& picture = World::Current().CreateAsset<Texture>("picture", 4, 4);
    picture.SetPixels(std::vector<Color32>(16, kGreen));
    DrawItem huge;
    huge.texture = &picture;
    const Color white(1, 1, 1, 1);
    huge.vertices = {{{-1e6f, -1e6f, 0}, white, {0, 0}}, {{1e6f, -1e6f, 0}, white, {1, 0}},
                     {{0, 1e6f, 0}, white, {0.5f, 1}}};
    huge.indices = {0, 1, 2};
    graphics.SubmitOverlay(huge);
    graphics.DrawFrame();
    EXPECT_EQ(graphics.ReadPixel(5, 5), kGreen);
    EXPECT_EQ(graphics.ReadPixel(1275, 715), kGreen);
}

// Two figures of one side share a material; their texture is grey with a mask that
// makes the left half primary and the right half skin.
class KitColorTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        Texture& figure = SolidTexture(kGrey);
        Texture& mask = SolidTexture(Color32(0, 0, 0, 255));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) mask.SetPixel(x, y, x < 4 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255));
        for (int y = 5; y < 8; ++y)
            for (int x = 5; x < 8; ++x) mask.SetPixel(x, y, Color32(0, 0, 0, 255));
        KitColors::SetMask(figure, &mask);
        side = &world().CreateAsset<Material>("Home");
        first = &MakeSprite(figure, {-8, 0, 0});  // screen [20, 28) × [20, 28)
        second = &MakeSprite(figure, {8, 0, 0});  // screen [36, 44) × [20, 28)
        first->SharedMaterial(side);
        second->SharedMaterial(side);
    }
    Material* side = nullptr;
    SpriteRenderer* first = nullptr;
    SpriteRenderer* second = nullptr;
};

TEST_F(KitColorTest, SharedMaterialRecoloursEveryFigureOfTheSide) {
    EXPECT_EQ(Frame(21, 21), kGrey);  // no kit colours: drawn as painted
    side->SetColor("_Primary", Color(1, 0, 0, 1));
    side->SetColor("_Skin", Color(0, 0, 1, 1));
    StepFrames(1);
    const Color32 redShade(200, 0, 0, 255), blueShade(0, 0, 200, 255);
    EXPECT_EQ(graphics->ReadPixel(21, 21), redShade);
    EXPECT_EQ(graphics->ReadPixel(37, 21), redShade);
    EXPECT_EQ(graphics->ReadPixel(26, 21), blueShade);
    EXPECT_EQ(graphics->ReadPixel(42, 21), blueShade);
    EXPECT_EQ(graphics->ReadPixel(26, 26), kGrey);  // unmasked pixels keep their colour
    const int64_t bakes = graphics->BakeCount();
    StepFrames(3);
    EXPECT_EQ(graphics->BakeCount(), bakes);  // baked once, drawn from then on
    side->SetColor("_Primary", Color(0, 1, 0, 1));
    StepFrames(1);
    EXPECT_EQ(graphics->ReadPixel(21, 21), Color32(0, 200, 0, 255));
    EXPECT_EQ(graphics->ReadPixel(37, 21), Color32(0, 200, 0, 255));
    EXPECT_EQ(graphics->BakeCount(), bakes + 1);  // one bake serves both figures
}

TEST_F(KitColorTest, OwnMaterialRecoloursOneFigureAndBakeWeighsTheMask) {
    side->SetColor("_Primary", Color(1, 0, 0, 1));
    second->OwnMaterial().SetColor("_Primary", Color(0, 0, 0, 1));
    StepFrames(1);
    EXPECT_EQ(graphics->ReadPixel(21, 21), Color32(200, 0, 0, 255));
    EXPECT_EQ(graphics->ReadPixel(37, 21), kBlack);

    // Half weights mix the kit colour with the painted colour; over-full masks are scaled.
    Texture& t = SolidTexture(Color32(255, 255, 255, 255), 2, 1);
    Texture& m = world().CreateAsset<Texture>("m", 2, 1);
    m.SetPixel(0, 0, Color32(128, 0, 0, 255));
    m.SetPixel(1, 0, Color32(255, 255, 0, 255));
    Material kit("kit");
    kit.SetColor("_Primary", Color(0, 0, 0, 1));
    kit.SetColor("_Secondary", Color(1, 1, 1, 1));
    std::vector<Color32> baked = KitColors::Bake(t, m, kit);
    EXPECT_EQ(baked[0], Color32(127, 127, 127, 255));
    EXPECT_EQ(baked[1], Color32(128, 128, 128, 255));
}

TEST_F(KitColorTest, MaskOfAnotherSizeIsRefused) {
    Texture& t = SolidTexture(kGrey, 4, 4);
    Texture& wrong = SolidTexture(kGrey, 2, 2);
    KitColors::SetMask(t, &wrong);
    EXPECT_EQ(KitColors::MaskOf(t), nullptr);
    EXPECT_TRUE(log.Contains("the mask 'solid' is 2x2 but the texture 'solid' is 4x4"));
}

}  // namespace
}  // namespace engine
