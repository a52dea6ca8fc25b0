// Nine-slice drawing: the generated mesh of NinesliceMeshRenderer (grid, tiles, faces,
// rebuilds) and the cell layout of NinesliceRenderer.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/nineslice_mesh_renderer.h"
#include "presentation/nineslice_renderer.h"
#include "presentation/presentation_library.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::Mesh;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Absolute tolerance for each coordinate, fit for values of about one unit as used here.
constexpr float kTol = 1e-5f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}
void ExpectNear(const Vector2& actual, const Vector2& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

// --- NinesliceMeshRenderer --------------------------------------------------------------

class NinesliceMesh : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterPresentationTypes(); }

    // A panel of world scale `scale` with the given border; built by the next frame.
    NinesliceMeshRenderer& Panel(Vector3 scale, Rect border = {0.25f, 0.25f, 0.25f, 0.25f}) {
        SceneObject& object = SceneObject::Create("Panel");
        object.GetTransform().LocalScale(scale);
        auto& n = object.AddComponent<NinesliceMeshRenderer>();
        // Set before any frame has run, so the first build already uses it. The Rect holds left in
        // x, bottom in y, right in width and top in height, as fractions of the texture region.
        n.border = border;
        return n;
    }
    // Throws because the ASSERT macros work only in functions returning void. The exception fails
    // the test with the object's name instead of dereferencing null. A mesh without vertices is
    // still a mesh and is returned.
    static const Mesh& Built(const NinesliceMeshRenderer& n) {
        const Mesh* mesh = n.BuiltMesh();
        if (!mesh) throw std::runtime_error("the renderer on '" + n.Owner().Name() + "' has no mesh");
        return *mesh;
    }
};

// The grid is 4 by 4 vertices. Nine cells of two triangles take 54 indices, and the back faces
// reuse the same vertices with another 54, giving 108.
TEST_F(NinesliceMesh, StretchedGridKeepsTheCornersAtTheirWorldSize) {
    NinesliceMeshRenderer& n = Panel({2, 1, 1});
    StepFrames(1);
    const Mesh& m = Built(n);
    ASSERT_EQ(m.VertexCount(), 16);
    EXPECT_EQ(m.Triangles().size(), 108u);

    // A border of 0.25 world units is divided by the object's scale: 0.25 / 2 = 0.125 in x, so the
    // first inner column lies at -0.5 + 0.125 = -0.375. In y the scale is 1 and the inner row lies
    // at -0.25. Texture coordinates keep the plain border fractions.
    const float xs[4] = {-0.5f, -0.375f, 0.375f, 0.5f}, ys[4] = {-0.5f, -0.25f, 0.25f, 0.5f};
    const float us[4] = {0.0f, 0.25f, 0.75f, 1.0f};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Vertices run row by row from the bottom left, so index 5 is the inner corner of the
            // lower left cell and 10 that of the upper right.
            const auto k = static_cast<size_t>(4 * r + c);
            ExpectNear(m.Vertices()[k], {xs[c], ys[r], 0}, "vertex " + std::to_string(k));
            ExpectNear(m.Uv()[k], {us[c], us[r]}, "uv " + std::to_string(k));
        }
    // A quarter of a world unit wide and high on the (2, 1, 1) object.
    EXPECT_NEAR((m.Vertices()[1].x - m.Vertices()[0].x) * 2.0f, 0.25f, kTol);
    EXPECT_NEAR((m.Vertices()[4].y - m.Vertices()[0].y) * 1.0f, 0.25f, kTol);

    // Corners, then the stretched cells; then the same triangles reversed.
    const std::vector<int32_t> front = {4, 0, 5, 5, 0, 1, 6, 2, 7, 7, 2, 3, 12, 8, 13, 13, 8, 9, 14, 10, 15, 15, 10, 11,
                                        5, 10, 9, 5, 6, 10, 1, 6, 5, 1, 2, 6, 4, 9, 8, 4, 5, 9, 6, 11, 10, 6, 7, 11,
                                        9, 14, 13, 9, 10, 14};
    const std::vector<int32_t>& t = m.Triangles();
    EXPECT_EQ(std::vector<int32_t>(t.begin(), t.begin() + 54), front);
    // Swapping the last two indices of a triangle turns its winding round: the front's (4, 0, 5)
    // has its back as (4, 5, 0).
    for (size_t i = 0; i < 54; i += 3) {
        EXPECT_EQ(t[54 + i], front[i]);
        EXPECT_EQ(t[54 + i + 1], front[i + 2]);
        EXPECT_EQ(t[54 + i + 2], front[i + 1]);
    }

    ASSERT_EQ(m.Colors().size(), 16u);
    ASSERT_EQ(m.Normals().size(), 16u);
    ASSERT_EQ(m.Tangents().size(), 16u);
    EXPECT_EQ(m.Colors()[7], engine::Color(1, 1, 1, 1));
    EXPECT_EQ(m.Normals()[7], Vector3(0, 1, 0));
    EXPECT_EQ(m.Tangents()[7], engine::Vector4::Zero());
    EXPECT_TRUE(m.transient);
    // The build clears the request, so later frames leave the mesh alone until something changes.
    EXPECT_FALSE(n.refresh);
    EXPECT_EQ(n.Owner().GetComponent<engine::MeshFilter>()->mesh.Get(), &m);
    EXPECT_NE(n.Owner().GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NinesliceMesh, TextureRegionAndScaleShapeTheGrid) {
    // scale 2 makes the whole region two world units: scaleFactor (1, 0.5, 0.5).
    NinesliceMeshRenderer& n = Panel({2, 1, 1});
    n.scale = 2.0f;
    n.uvRegion = Rect(0.5f, 0.25f, 0.5f, 0.5f);
    StepFrames(1);
    const Mesh& m = Built(n);
    ASSERT_EQ(m.VertexCount(), 16);
    // In x the border takes 0.25 / 1, giving -0.5 + 0.25 = -0.25. In y it takes 0.25 / 0.5 = 0.5,
    // so the lower and upper inner rows meet at 0 and the middle row has no height. The vertex
    // count stays 16 all the same.
    ExpectNear(m.Vertices()[5], {-0.25f, 0.0f, 0});
    ExpectNear(m.Vertices()[10], {0.25f, 0.0f, 0});
    ExpectNear(m.Uv()[0], {0.5f, 0.25f});
    // Border fractions are taken within the region: 0.5 + 0.25 * 0.5 = 0.625 across and 0.25 +
    // 0.25 * 0.5 = 0.375 up. The last vertex ends at the region's far corner, (1, 0.75).
    ExpectNear(m.Uv()[5], {0.625f, 0.375f});
    ExpectNear(m.Uv()[15], {1.0f, 0.75f});
}

// One row of settings with the mesh sizes they must give. Double-sidedness changes the index count
// alone, because both faces share their vertices.
struct FaceCase {
    const char* name;
    Vector3 scale;
    bool stretch, doubleSided, flipDirection;
    int vertices;
    size_t indices;
};

// For the tiled rows, the centre span is 2 - 0.5 = 1.5 world units wide and a natural tile 0.5,
// hence 3 columns; the height leaves 0.5, hence 1 row. Indices are six per quad: 4 corners give
// 24, 6 top and bottom tiles 36, 3 centre tiles 18 and 2 side tiles 12. A mirrored width leaves no
// tiles, so only 24 * 2 = 48 remain.
TEST_F(NinesliceMesh, VertexAndIndexCountsFollowTheSettings) {
    const FaceCase cases[] = {
        {"stretched, double-sided", {2, 1, 1}, true, true, false, 16, 108},
        {"stretched, one side", {2, 1, 1}, true, false, false, 16, 54},
        {"flipped wins over double-sided", {2, 1, 1}, true, true, true, 16, 54},
        // 3 columns of one centre tile each, 1 row: 16 + 24 + 12 + 8 vertices.
        {"tiled, double-sided", {2, 1, 1}, false, true, false, 60, 2 * (24 + 36 + 18 + 12)},
        {"tiled, flipped", {2, 1, 1}, false, false, true, 60, 24 + 36 + 18 + 12},
        {"mirrored and tiled: corners only", {-2, 1, 1}, false, true, false, 16, 48},
        {"mirrored and stretched", {-2, 1, 1}, true, true, false, 16, 108},
    };
    for (const FaceCase& c : cases) {
        NinesliceMeshRenderer& n = Panel(c.scale);
        n.stretch = c.stretch;
        n.doubleSided = c.doubleSided;
        n.flipDirection = c.flipDirection;
        StepFrames(1);
        const Mesh& m = Built(n);
        EXPECT_EQ(m.VertexCount(), c.vertices) << c.name;
        EXPECT_EQ(m.Triangles().size(), c.indices) << c.name;
        EXPECT_EQ(m.Validate(), "") << c.name;
        engine::Destroy(n.Owner());
        // Destruction takes effect at the end of a frame, so this step removes the panel before
        // the next case makes its own.
        StepFrames(1);
    }
}

// Double-sidedness is left at its default, which gives 108 indices elsewhere. Only 54 come out
// here because flipping replaces the front faces instead of adding to them: (4, 0, 5) and (5, 0,
// 1) become (4, 5, 0) and (5, 1, 0).
TEST_F(NinesliceMesh, FlippedTrianglesAreTheFrontOnesReversed) {
    NinesliceMeshRenderer& n = Panel({2, 1, 1});
    n.flipDirection = true;
    StepFrames(1);
    const std::vector<int32_t>& t = Built(n).Triangles();
    ASSERT_EQ(t.size(), 54u);
    EXPECT_EQ(std::vector<int32_t>(t.begin(), t.begin() + 6), (std::vector<int32_t>{4, 5, 0, 5, 1, 0}));
}

// A natural tile is 0.5 world units wide, or 0.25 in the object's own units at scale 2. Three of
// them fill the span from -0.375 to 0.375 exactly, so no partial tile is involved.
TEST_F(NinesliceMesh, TilesKeepTheirNaturalSize) {
    NinesliceMeshRenderer& n = Panel({2, 1, 1});
    n.stretch = false;
    n.doubleSided = false;
    StepFrames(1);
    const Mesh& m = Built(n);
    ASSERT_EQ(m.VertexCount(), 60);
    const auto& v = m.Vertices();
    // Each column: bottom-edge tile, top-edge tile, one centre tile (12 vertices).
    const float columns[3] = {-0.375f, -0.125f, 0.125f};
    for (int i = 0; i < 3; ++i) {
        // The 16 grid vertices come first, then 12 for each column. Each tile adds four vertices
        // starting at its bottom left, with the opposite corner two places on, so checking those
        // two pins down the rectangle.
        const size_t at = 16 + 12 * static_cast<size_t>(i);
        const std::string col = "column " + std::to_string(i);
        ExpectNear(v[at], {columns[i], -0.5f, 0}, col);
        ExpectNear(v[at + 2], {columns[i] + 0.25f, -0.25f, 0}, col);
        ExpectNear(v[at + 4], {columns[i], 0.25f, 0}, col);
        ExpectNear(v[at + 6], {columns[i] + 0.25f, 0.5f, 0}, col);
        ExpectNear(v[at + 8], {columns[i], -0.25f, 0}, col);
        ExpectNear(v[at + 10], {columns[i] + 0.25f, 0.25f, 0}, col);
        // The centre tile shows the texture between the borders, from 0.25 to 0.75 on both axes,
        // in every column.
        ExpectNear(m.Uv()[at + 8], {0.25f, 0.25f}, col);
        ExpectNear(m.Uv()[at + 10], {0.75f, 0.75f}, col);
    }
    // The row: left-edge and right-edge tiles.
    ExpectNear(v[52], {-0.5f, -0.25f, 0});
    // The side tiles begin at 16 + 3 * 12 = 52: four vertices for the left one, then four for the
    // right one from 56.
    ExpectNear(v[54], {-0.375f, 0.25f, 0});
    ExpectNear(v[56], {0.375f, -0.25f, 0});
    ExpectNear(v[58], {0.5f, 0.25f, 0});
    ExpectNear(m.Uv()[52], {0.0f, 0.25f});
    ExpectNear(m.Uv()[58], {1.0f, 0.75f});
    // The four corners use the first 24 indices, so tiles start at index 24. Vertices 16 to 19 go
    // round the tile from bottom left through bottom right and top right to top left.
    const std::vector<int32_t> firstTile = {16, 18, 19, 16, 17, 18};
    EXPECT_EQ(std::vector<int32_t>(m.Triangles().begin() + 24, m.Triangles().begin() + 30), firstTile);
}

TEST_F(NinesliceMesh, PartialTilesAreCutOrShrunk) {
    // Left and right borders of 0.25 on a 1.05-wide panel: the centre span holds 1.1
    // natural tiles; no top or bottom border, so one row of full height.
    const float natural = 0.5f / 1.05f;
    // Width of a whole tile in the object's own units: 0.5 world units on a panel 1.05 wide, about
    // 0.476.
    struct Case {
        bool stretchPartials;
        std::vector<float> widths;  // per column, in natural tiles
    };
    // The span is 1.05 - 0.5 = 0.55 world units, or 1.1 tiles. Cutting gives one whole tile and a
    // remainder of 0.1; shrinking shares the span among the same two tiles at 0.55 each. Both must
    // add up to 1.1.
    const Case cases[] = {{false, {1.0f, 0.1f}}, {true, {0.55f, 0.55f}}};
    for (const Case& c : cases) {
        NinesliceMeshRenderer& n = Panel({1.05f, 1, 1}, {0.25f, 0, 0.25f, 0});
        n.stretch = false;
        n.stretchPartials = c.stretchPartials;
        StepFrames(1);
        const Mesh& m = Built(n);
        const int columns = static_cast<int>(c.widths.size());
        // Top and bottom tiles are still emitted although their borders are zero, so two columns
        // give 16 + 16 + 8 + 8 = 48 vertices.
        ASSERT_EQ(m.VertexCount(), 16 + 8 * columns + 4 * columns + 8) << c.stretchPartials;
        for (int i = 0; i < columns; ++i) {
            const size_t at = 16 + 12 * static_cast<size_t>(i);
            EXPECT_NEAR(m.Vertices()[at + 1].x - m.Vertices()[at].x, c.widths[static_cast<size_t>(i)] * natural, 1e-4f)
                << "column " << i << (c.stretchPartials ? " shrunk" : " cut");
            // A cut tile shows the whole tile's picture, squeezed.
            ExpectNear(m.Uv()[at + 8], {0.25f, 0.0f});
            // With no bottom or top border the centre tile takes the full height of the texture,
            // from 0 to 1.
            ExpectNear(m.Uv()[at + 10], {0.75f, 1.0f});
        }
        engine::Destroy(n.Owner());
        StepFrames(1);
    }
}

TEST_F(NinesliceMesh, BorderIsClampedAndWrittenBack) {
    struct Case {
        Rect in, out;
    };
    // In the first case left keeps 0.7 and right is cut from 0.6 to the 0.3 that is left. In the
    // second, left rises to 0 and bottom drops to 1; right keeps 0.5 since 1 - (-0.2) leaves room
    // for it, and top falls to 0.
    const Case cases[] = {
        {{0.7f, 0, 0.6f, 0}, {0.7f, 0, 0.3f, 0}},
        {{-0.2f, 1.5f, 0.5f, 0.2f}, {0, 1, 0.5f, 0}},  // R against the unclamped L; T has no room
        {{0.25f, 0.25f, 0.25f, 0.25f}, {0.25f, 0.25f, 0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        NinesliceMeshRenderer& n = Panel({1, 1, 1}, c.in);
        StepFrames(1);
        // The clamped values are read from the component itself: the build overwrites the border
        // that the caller set.
        EXPECT_FLOAT_EQ(n.border.x, c.out.x);
        EXPECT_FLOAT_EQ(n.border.y, c.out.y);
        EXPECT_FLOAT_EQ(n.border.width, c.out.width);
        EXPECT_FLOAT_EQ(n.border.height, c.out.height);
        EXPECT_EQ(Built(n).VertexCount(), 16);
        engine::Destroy(n.Owner());
        StepFrames(1);
    }
}

// Settings such as `stretch` are not watched; they take effect with the next rebuild, whatever
// triggers it. The vertex count serves as the sign of a rebuild, and the unchanged mesh pointer
// shows that the same mesh is refilled.
TEST_F(NinesliceMesh, RebuildsOnlyOnChangeAndReusesTheMesh) {
    NinesliceMeshRenderer& n = Panel({2, 1, 1});
    StepFrames(1);
    const Mesh* mesh = &Built(n);
    ASSERT_EQ(mesh->VertexCount(), 16);

    // Tiling would give 60 vertices: a vertex count of 16 shows that nothing was rebuilt.
    n.stretch = false;
    // Border changes are judged by value, so assigning an equal Rect must not trigger a build.
    n.border = Rect(0.25f, 0.25f, 0.25f, 0.25f);  // the value it already has
    StepFrames(2);
    EXPECT_EQ(mesh->VertexCount(), 16);

    // An explicit request makes the pending switch to tiles visible: 60 vertices in the mesh that
    // already exists.
    n.refresh = true;
    StepFrames(1);
    EXPECT_EQ(mesh->VertexCount(), 60);
    EXPECT_FALSE(n.refresh);
    EXPECT_EQ(n.BuiltMesh(), mesh);

    n.stretch = true;
    // The new scale alone triggers this build, which also picks up `stretch` set just before it.
    n.Owner().GetTransform().LocalScale({2, 1.5f, 1});
    StepFrames(1);
    EXPECT_EQ(mesh->VertexCount(), 16);
    // The border keeps its 0.25 world units on the taller object: 0.25 / 1.5 - 0.5 is about
    // -0.333.
    EXPECT_NEAR(mesh->Vertices()[4].y, 0.25f / 1.5f - 0.5f, kTol);

    // Re-enabling rebuilds once.
    n.stretch = false;
    n.Enabled(false);
    StepFrames(1);
    n.Enabled(true);
    StepFrames(1);
    // The centre is now 1.5 - 0.5 = 1 world unit high, which holds two tiles of 0.5. That makes 16
    // + 24 + 24 + 16 = 80 vertices.
    EXPECT_EQ(mesh->VertexCount(), 16 + 8 * 3 + 4 * 3 * 2 + 8 * 2);  // two rows at this height
    EXPECT_EQ(n.BuiltMesh(), mesh);
}

// A zero z scale and a zero `scale` both leave an empty mesh in place, without a log message.
TEST_F(NinesliceMesh, AFlatObjectOrNoScaleBuildsNothing) {
    NinesliceMeshRenderer& flat = Panel({1, 1, 0});
    NinesliceMeshRenderer& unscaled = Panel({1, 1, 1});
    unscaled.scale = 0.0f;
    StepFrames(2);
    EXPECT_EQ(Built(flat).VertexCount(), 0);
    EXPECT_EQ(Built(unscaled).VertexCount(), 0);
    // The request stays pending while building is impossible, so the panel is built as soon as its
    // scale allows, without anyone setting `refresh` again.
    EXPECT_TRUE(flat.refresh);
    EXPECT_TRUE(log.Lines().empty());

    flat.Owner().GetTransform().LocalScale({1, 1, 1});
    unscaled.scale = 1.0f;
    StepFrames(1);
    EXPECT_EQ(Built(flat).VertexCount(), 16);
    EXPECT_EQ(Built(unscaled).VertexCount(), 16);

    // Going back to no scale keeps the last scale factor: nothing changes.
    unscaled.scale = -1.0f;
    // With the old factor of 1 the vertex stays at -0.5 + 0.25 = -0.25. Following the new object
    // scale would have put it near -0.417.
    unscaled.Owner().GetTransform().LocalScale({3, 3, 3});
    StepFrames(1);
    EXPECT_NEAR(Built(unscaled).Vertices()[1].x, -0.25f, kTol);
}

// Neither material is announced through `refresh`: assigning the field is enough, and the renderer
// has it after the next frame.
TEST_F(NinesliceMesh, PushesAChangedMaterialToTheRenderer) {
    NinesliceMeshRenderer& n = Panel({1, 1, 1});
    auto& first = world().CreateAsset<engine::Material>("Frame");
    auto& second = world().CreateAsset<engine::Material>("Pressed");
    n.material = &first;
    StepFrames(1);
    auto* renderer = n.Owner().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), &first);
    n.material = &second;
    StepFrames(1);
    EXPECT_EQ(renderer->SharedMaterial(), &second);
}

// Counting the components shows that none were added beside the existing ones, and the filter and
// renderer found must be the ones in use.
TEST_F(NinesliceMesh, UsesTheFilterAndRendererAlreadyOnItsObject) {
    SceneObject& object = SceneObject::Create("Panel");
    auto& filter = object.AddComponent<engine::MeshFilter>();
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto& n = object.AddComponent<NinesliceMeshRenderer>();
    StepFrames(1);
    EXPECT_EQ(object.GetComponents<engine::MeshFilter>().size(), 1u);
    EXPECT_EQ(object.GetComponents<engine::MeshRenderer>().size(), 1u);
    EXPECT_EQ(filter.mesh.Get(), n.BuiltMesh());
    EXPECT_EQ(renderer.DrawnMesh(), n.BuiltMesh());
}

// The names are looked up as strings, so renaming a field without keeping its registered name
// fails here. The list includes working state such as `lastBorder` and `scaleFactor` beside the
// settings.
TEST_F(NinesliceMesh, SceneFilesSetItsFieldsByName) {
    const engine::Type* type = engine::Registry::Find("NinesliceMeshRenderer");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"material", "scale", "uvRegion", "border", "stretch", "stretchCenter", "stretchPartials",
                              "refresh", "doubleSided", "flipDirection", "lastScale", "tx", "mf", "mr", "lastMaterial",
                              "lastBorder", "scaleFactor"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
}

// --- NinesliceRenderer ------------------------------------------------------------------

class NinesliceCells : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterPresentationTypes(); }
    // All nine cells start with the same quad and at the container's origin. The corners measure
    // 0.5 each on a container 3 wide and 2 high, which leaves 2 by 1 for the centre.
    void SetUp() override {
        LibraryTest::SetUp();
        quad = &world().CreateAsset<Mesh>("Quad");
        // Bottom-right, top-left, bottom-left, top-right.
        quad->Vertices({{1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 1, 0}});
        quad->Triangles({2, 1, 3, 2, 3, 0});
        quad->Normals(std::vector<Vector3>(4, Vector3(0, 0, -1)));

        SceneObject& frame = SceneObject::Create("Frame");
        frame.GetTransform().Position({10, 5, 0});
        frame.GetTransform().LocalScale({3, 2, 1});
        nine = &frame.AddComponent<NinesliceRenderer>();
        nine->lowerLeftScale = {0.5f, 0.5f, 1};
        nine->upperRightScale = {0.5f, 0.5f, 1};
        // Same order as `kNames` and `cells`, so one index names a cell in all three: 0 is the
        // lower left, 3 the upper edge, 8 the centre. Reordering one array means reordering all of
        // them.
        engine::Ref<engine::Transform>* slots[9] = {&nine->lowerLeft, &nine->left,       &nine->upperLeft,
                                                    &nine->upper,     &nine->upperRight, &nine->right,
                                                    &nine->lowerRight, &nine->lower,     &nine->center};
        for (size_t i = 0; i < 9; ++i) {
            SceneObject& cell = SceneObject::Create(kNames[i]);
            // With false the cell keeps its local values and so starts at local zero, which the
            // waiting test relies on to recognise an untouched cell.
            cell.GetTransform().SetParent(&frame.GetTransform(), false);
            cell.AddComponent<engine::MeshFilter>().mesh = quad;
            *slots[i] = &cell.GetTransform();
            cells[i] = &cell.GetTransform();
        }
    }
    // Reads the filter afresh on each call, because a layout may swap the cell's mesh for a copy.
    const Mesh* MeshOf(size_t cell) const { return cells[cell]->Owner().GetComponent<engine::MeshFilter>()->mesh.Get(); }

    static constexpr const char* kNames[9] = {"lowerLeft", "left",       "upperLeft", "upper", "upperRight",
                                              "right",     "lowerRight", "lower",     "center"};
    Mesh* quad = nullptr;
    NinesliceRenderer* nine = nullptr;
    engine::Transform* cells[9] = {};
};

TEST_F(NinesliceCells, LaysTheCellsOutAroundTheContainer) {
    StepFrames(1);
    const Vector3 P{10, 5, 0};
    struct Expected {
        Vector3 scale, offset;
    };
    // Edge cells stretch along one axis only: the upper one is 3 - 0.5 - 0.5 = 2 wide but keeps
    // the corner height of 0.5. Offsets are half the container's size, 1.5 across and 1 up,
    // whatever the corner sizes are.
    const Expected expected[9] = {
        {{0.5f, 0.5f, 1}, {-1.5f, -1, 0}},  // lowerLeft
        {{0.5f, 1, 1}, {-1.5f, 0, 0}},      // left
        {{0.5f, 0.5f, 1}, {-1.5f, 1, 0}},   // upperLeft
        {{2, 0.5f, 1}, {0, 1, 0}},          // upper
        {{0.5f, 0.5f, 1}, {1.5f, 1, 0}},    // upperRight
        {{0.5f, 1, 1}, {1.5f, 0, 0}},       // right
        {{0.5f, 0.5f, 1}, {1.5f, -1, 0}},   // lowerRight
        {{2, 0.5f, 1}, {0, -1, 0}},         // lower
        {{2, 1, 1}, {0, 0, 0}},             // center
    };
    for (size_t i = 0; i < 9; ++i) {
        // Compared in world space because the cells are children of a scaled container, so their
        // local scales differ from these numbers.
        ExpectNear(cells[i]->WorldScale(), expected[i].scale, kNames[i]);
        ExpectNear(cells[i]->Position(), P + expected[i].offset, kNames[i]);
        EXPECT_EQ(cells[i]->Parent(), &nine->GetTransform()) << kNames[i];
        EXPECT_EQ(MeshOf(i), quad) << kNames[i];  // texture coordinates left alone
    }
}

TEST_F(NinesliceCells, UnevenCornersShiftTheMiddleColumnAndRow) {
    nine->lowerLeftScale = {1, 0.25f, 1};
    nine->upperRightScale = {0.5f, 0.75f, 1};
    StepFrames(1);
    const Vector3 P{10, 5, 0};
    // Middle column 1.5 wide centred at (1 - 0.5) / 2; middle row 1 high at (0.25 - 0.75) / 2.
    ExpectNear(cells[8]->WorldScale(), {1.5f, 1, 1}, "center");
    // The centre cell stays at the container's own position; the shift of a quarter unit shows on
    // the upper and left cells.
    ExpectNear(cells[8]->Position(), P, "center");
    ExpectNear(cells[3]->Position(), P + Vector3(0.25f, 1, 0), "upper");
    ExpectNear(cells[1]->Position(), P + Vector3(-1.5f, -0.25f, 0), "left");
    // The lower right corner takes its width from the upper right and its height from the lower
    // left.
    ExpectNear(cells[6]->WorldScale(), {0.5f, 0.25f, 1}, "lowerRight");
}

TEST_F(NinesliceCells, WaitsForAllNineCellsAndLaysOutOnlyOnChange) {
    // A single empty slot holds back the whole layout, including the eight cells that are present.
    nine->center = nullptr;
    StepFrames(2);
    ExpectNear(cells[0]->LocalPosition(), {0, 0, 0}, "untouched");

    nine->center = cells[8];
    StepFrames(1);
    ExpectNear(cells[0]->Position(), {8.5f, 4, 0}, "laid out");

    // Moved by hand: stays until the container's scale or a corner size changes.
    cells[0]->Position({0, 0, 0});
    StepFrames(2);
    ExpectNear(cells[0]->Position(), {0, 0, 0}, "left alone");
    // Half of the new width moves the corner to 10 - 2 = 8, and the centre grows to 4 - 0.5 - 0.5
    // = 3. The cell moved by hand is placed again along with the others.
    nine->GetTransform().LocalScale({4, 2, 1});
    StepFrames(1);
    ExpectNear(cells[0]->Position(), {8, 4, 0}, "after a new scale");
    ExpectNear(cells[8]->WorldScale(), {3, 1, 1}, "centre after a new scale");
}

// The quad is an asset shared by all the cells, so writing one cell's texture coordinates into it
// would change the others. Each cell therefore gets a copy of its own.
TEST_F(NinesliceCells, RebuildingTextureCoordinatesCopiesTheSharedQuadOnce) {
    nine->rebuildUV = true;
    StepFrames(1);
    std::set<const Mesh*> copies;
    for (size_t i = 0; i < 9; ++i) {
        const Mesh* m = MeshOf(i);
        ASSERT_NE(m, quad) << kNames[i];
        EXPECT_EQ(m->Name(), NinesliceRenderer::kGeneratedMeshName);
        EXPECT_EQ(m->Vertices(), quad->Vertices());
        EXPECT_EQ(m->Triangles(), quad->Triangles());
        EXPECT_EQ(m->Normals(), quad->Normals());
        copies.insert(m);
    }
    // A set of nine distinct pointers rules out two cells sharing one copy.
    EXPECT_EQ(copies.size(), 9u);
    EXPECT_TRUE(quad->Uv().empty());

    // Bottom-right, top-left, bottom-left, top-right of each cell's texture rectangle.
    auto expectUv = [&](size_t cell, Vector2 ll, Vector2 ur) {
        // The quad lists its corners out of the usual order, so these checks pass only if
        // coordinates are assigned by a vertex's position and not by its index.
        const auto& uv = MeshOf(cell)->Uv();
        // An ASSERT inside the lambda leaves the lambda alone; the test goes on with its next
        // check.
        ASSERT_EQ(uv.size(), 4u);
        ExpectNear(uv[0], {ur.x, ll.y}, kNames[cell]);
        ExpectNear(uv[1], {ll.x, ur.y}, kNames[cell]);
        ExpectNear(uv[2], ll, kNames[cell]);
        ExpectNear(uv[3], ur, kNames[cell]);
    };
    expectUv(0, {0, 0}, {0.5f, 0.5f});
    // Corners of 0.5 from both sides meet in the middle of the texture, so the upper cell's
    // rectangle runs from 0.5 to 1 - 0.5 and has no width. The smaller corners further down give
    // rectangles with a real extent.
    expectUv(3, {0.5f, 0.5f}, {0.5f, 1});
    expectUv(8, {0.5f, 0.5f}, {0.5f, 0.5f});

    // A new layout changes the copies in place.
    const Mesh* firstCopy = MeshOf(0);
    nine->lowerLeftScale = {0.25f, 0.25f, 1};
    nine->upperRightScale = {0.25f, 0.25f, 1};
    StepFrames(1);
    // The cell's mesh is already a generated copy, so the second layout writes into it instead of
    // copying again.
    EXPECT_EQ(MeshOf(0), firstCopy);
    expectUv(0, {0, 0}, {0.25f, 0.25f});
    expectUv(4, {0.75f, 0.75f}, {1, 1});
    expectUv(1, {0, 0.25f}, {0.25f, 0.75f});
    expectUv(5, {0.75f, 0.25f}, {1, 0.75f});
    expectUv(6, {0.75f, 0}, {1, 0.25f});
    expectUv(7, {0.25f, 0}, {0.75f, 0.25f});
    expectUv(2, {0, 0.75f}, {0.25f, 1});
    EXPECT_TRUE(quad->Uv().empty());
}

TEST_F(NinesliceCells, ACellWithoutAQuadIsReportedAndTheRestAreMapped) {
    // Two different failures at once: a filter with no mesh, and a mesh whose vertex count is not
    // four. Neither may stop the remaining cells from being mapped.
    nine->rebuildUV = true;
    cells[8]->Owner().GetComponent<engine::MeshFilter>()->mesh = nullptr;
    auto& triangle = world().CreateAsset<Mesh>("Triangle");
    triangle.Vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    cells[4]->Owner().GetComponent<engine::MeshFilter>()->mesh = &triangle;
    StepFrames(1);
    EXPECT_TRUE(log.Contains("'center' has no mesh")) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Contains("Triangle on 'upperRight' has 3 vertices")) << ::testing::PrintToString(log.Texts());
    // The unsuitable mesh stays on its cell as it was, with no copy made of it.
    EXPECT_EQ(MeshOf(4), &triangle);
    EXPECT_EQ(MeshOf(0)->Name(), NinesliceRenderer::kGeneratedMeshName);
    // Position and scale do not depend on the mesh, so even the cell without one is placed.
    ExpectNear(cells[8]->Position(), {10, 5, 0}, "still laid out");
}

}  // namespace
}  // namespace velmora
