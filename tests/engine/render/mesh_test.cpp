// Meshes: consistency checks, bounds, and what a mesh renderer submits.

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/errors.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine_fixture.h"
#include "tests/engine/render/fake_draw_context.h"

namespace engine::testing {
namespace {

// Puts meshes through their setters and a renderer through Draw, then checks messages, arrays and
// submitted draw items. The fixture supplies a consistent quad of four vertices and two triangles,
// and a new object carrying a filter and a renderer. Each test changes some of that and reads the
// result from the mesh, the renderer, the fake context's items or the log. Vertices go in before
// the arrays that are checked against their count. Computed positions and normals are compared
// with a tolerance per component, while colours, indices and messages must match exactly.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MeshTest : public EngineTest {
protected:
    // A unit quad in the XY plane, lower-left corner at the origin, facing -Z.
    Mesh& MakeQuad(std::string name = "Quad") {
        Mesh& mesh = world().CreateAsset<Mesh>(std::move(name));
        // Vertices come first because triangle indices are checked against the current vertex
        // count: index 3 below needs four of them.
        mesh.Vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
        // Both triangles run clockwise seen from -Z. The edges (0,1,0) and (1,1,0) of the first
        // have the cross product (0,0,-1).
        mesh.Triangles({0, 1, 2, 0, 2, 3});
        return mesh;
    }
    // The mesh may be null, which leaves a filter with nothing to draw. The object's name, Board,
    // appears in the renderer's log message.
    MeshRenderer& MakeRenderer(Mesh* mesh) {
        SceneObject& object = SceneObject::Create("Board");
        object.AddComponent<MeshFilter>().mesh = mesh;
        return object.AddComponent<MeshRenderer>();
    }
};

TEST_F(MeshTest, RefusesInconsistentDataNamingTheMeshAndKeepsItsData) {
    struct Case {
        const char* what;
        std::function<void(Mesh&)> change;
        const char* message;
    };
    // Each change breaks one rule. The four indices 0, 1, 2, 3 are all in range, so only their
    // number can be refused. With three vertices, entries 0 to 4 of the quad's triangles still
    // fit, and entry 5, holding 3, is the first that does not.
    const Case cases[] = {
        {"index past the vertices", [](Mesh& m) { m.Triangles({0, 1, 4}); },
         "Mesh Quad: triangle index 4 (entry 2) is outside the 4 vertices"},
        {"negative index", [](Mesh& m) { m.Triangles({-1, 1, 2}); },
         "Mesh Quad: triangle index -1 (entry 0) is outside the 4 vertices"},
        {"incomplete triangle", [](Mesh& m) { m.Triangles({0, 1, 2, 3}); },
         "Mesh Quad: 4 triangle indices is not a multiple of 3"},
        {"fewer vertices than the triangles use", [](Mesh& m) { m.Vertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}); },
         "Mesh Quad: triangle index 3 (entry 5) is outside the 3 vertices"},
        {"uv count", [](Mesh& m) { m.Uv({{0, 0}}); }, "Mesh Quad: 1 uv for 4 vertices"},
        {"colour count", [](Mesh& m) { m.Colors({Color::Red(), Color::Red(), Color::Red(), Color::Red(), Color::Red()}); },
         "Mesh Quad: 5 colors for 4 vertices"},
        {"normal count", [](Mesh& m) { m.Normals({{0, 0, -1}, {0, 0, -1}}); }, "Mesh Quad: 2 normals for 4 vertices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new quad for each case keeps one change from affecting the next.
        Mesh& mesh = MakeQuad();
        try {
            c.change(mesh);
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperation& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A refused setter must leave the mesh as it was, so checking has to come before storing.
        // The quad has no uv of its own, so an empty array here shows that the refused one was not
        // kept.
        EXPECT_EQ(mesh.VertexCount(), 4);
        EXPECT_EQ(mesh.Triangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
        EXPECT_TRUE(mesh.Uv().empty());
        EXPECT_EQ(mesh.Validate(), "");
    }
}

TEST_F(MeshTest, NewVertexCountLeavesOldArraysToBeReplacedAndDrawsNothingUntilThen) {
    Mesh& mesh = MakeQuad();
    mesh.Uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Growing to five vertices is accepted because the triangle indices 0 to 3 stay in range. The
    // four uv are now one short, which Validate reports as text instead of the setter throwing.
    mesh.Vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(mesh.Validate(), "Mesh Quad: 4 uv for 5 vertices");

    MeshRenderer& renderer = MakeRenderer(&mesh);
    FakeDrawContext context;
    renderer.Draw(context);
    // The second Draw meets the same fault and must add no further log line.
    renderer.Draw(context);
    EXPECT_TRUE(context.items.empty());
    EXPECT_EQ(log.Lines().size(), 1u) << "reported once, not every frame";
    EXPECT_TRUE(log.Has(LogLevel::Error, "MeshRenderer on Board draws nothing: Mesh Quad: 4 uv for 5 vertices"));

    // The fifth uv makes the mesh consistent, and the same renderer draws it again without being
    // reset.
    mesh.Uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}});
    renderer.Draw(context);
    EXPECT_EQ(context.items.size(), 1u);
}

TEST_F(MeshTest, BoundsFollowTheVerticesAndClearEmptiesEverything) {
    Mesh& mesh = MakeQuad();
    // The extremes come from different vertices: the first gives the lowest x, the second the
    // lowest y, the third the highest z. The fourth only keeps the count at four, since the quad's
    // triangles use index 3.
    mesh.Vertices({{-1, 2, 0}, {3, -2, 1}, {0, 0, 5}, {0, 0, 0}});
    EXPECT_EQ(mesh.bounds.Min(), Vector3(-1, -2, 0));
    EXPECT_EQ(mesh.bounds.Max(), Vector3(3, 2, 5));

    mesh.Colors({Color::Red(), Color::Red(), Color::Red(), Color::Red()});
    // Clear has to drop the triangles too: if index 3 remained, setting three vertices below would
    // be refused.
    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0);
    EXPECT_TRUE(mesh.Triangles().empty());
    EXPECT_TRUE(mesh.Colors().empty());
    EXPECT_EQ(mesh.bounds, Bounds());
    // Emptied, the mesh takes data of any size again.
    mesh.Vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.Triangles({0, 2, 1});
    EXPECT_EQ(mesh.Validate(), "");
}

TEST_F(MeshTest, RecalculatedNormalsFaceTheViewerOfClockwiseTriangles) {
    Mesh& mesh = MakeQuad();
    mesh.RecalculateNormals();
    // An empty array would let the loop pass without checking anything, so the count is asserted
    // first.
    ASSERT_EQ(mesh.Normals().size(), 4u);
    for (const Vector3& n : mesh.Normals()) ExpectNear(n, {0, 0, -1});
}

TEST_F(MeshTest, WorldBoundsAreTheLocalBoxUnderTheTransform) {
    Mesh& mesh = world().CreateAsset<Mesh>("Box");
    // Two vertices without triangles are enough, because bounds come from the vertices alone.
    mesh.Vertices({{0, 0, 0}, {1, 2, 3}});
    MeshRenderer& renderer = MakeRenderer(&mesh);
    Transform& t = renderer.GetTransform();
    t.Position({10, 0, 0});
    t.LocalScale({2, 1, 1});
    t.Rotation(Quaternion::Euler(0, 90, 0));  // +X turns to -Z, +Z to +X

    // Scaling makes the box 2 by 2 by 3. The turn sends x 0..2 to z 0..-2 and z 0..3 to x 0..3,
    // and the position then adds 10 to x, giving (10, 0, -2) to (13, 2, 0).
    Bounds b = renderer.WorldBounds();
    ExpectNear(b.Min(), {10, 0, -2});
    ExpectNear(b.Max(), {13, 2, 0});

    // Without a mesh the bounds shrink to a box of no size at the object's position; nothing of
    // the old mesh may linger.
    renderer.Owner().GetComponent<MeshFilter>()->mesh = nullptr;
    EXPECT_EQ(renderer.WorldBounds(), Bounds(Vector3(10, 0, 0), Vector3()));
}

TEST_F(MeshTest, SubmitsTransformedTrianglesTintedAndTexturedByTheMaterial) {
    Mesh& mesh = MakeQuad();
    mesh.Uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.Colors({Color::White(), Color::Red(), Color(0.5f, 0.5f, 0.5f, 1.0f), Color::Clear()});
    Texture& texture = world().CreateAsset<Texture>("Grass", 4, 4);
    Material& material = world().CreateAsset<Material>("Pitch");
    material.MainColor(Color(1.0f, 0.5f, 0.25f, 0.5f));
    material.MainTexture(&texture);
    material.SetTextureScale("_MainTex", {2, 3});
    material.SetTextureOffset("_MainTex", {0.5f, 0.25f});
    material.RenderQueue(2500);

    MeshRenderer& renderer = MakeRenderer(&mesh);
    renderer.SharedMaterial(&material);
    renderer.sortingOrder = 7;
    renderer.GetTransform().Position({0, 0, 5});
    renderer.GetTransform().LocalScale({2, 2, 2});

    FakeDrawContext context;
    renderer.Draw(context);
    ASSERT_EQ(context.items.size(), 1u);
    const DrawItem& item = context.items[0];
    EXPECT_EQ(item.texture, &texture);
    EXPECT_EQ(item.indices, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(item.renderQueue, 2500);
    EXPECT_EQ(item.sortingOrder, 7);
    // The sort point is the middle of the drawn quad, (0.5, 0.5, 0) doubled and moved by 5 in z,
    // not the object's position (0, 0, 5).
    ExpectNear(item.sortPoint, {1, 1, 5});
    ASSERT_EQ(item.vertices.size(), 4u);
    ExpectNear(item.vertices[2].position, {2, 2, 5});
    // Vertex colour times material colour, channel by channel and alpha included: grey (0.5, 0.5,
    // 0.5, 1) under (1, 0.5, 0.25, 0.5) gives (0.5, 0.25, 0.125, 0.5).
    EXPECT_EQ(item.vertices[0].color, Color(1.0f, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(item.vertices[1].color, Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(item.vertices[2].color, Color(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(item.vertices[3].color, Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(item.vertices[0].uv, Vector2(0.5f, 0.25f));
    // The uv is scaled first and then offset: (1, 1) times (2, 3) plus (0.5, 0.25) is (2.5, 3.25).
    EXPECT_EQ(item.vertices[2].uv, Vector2(2.5f, 3.25f));

    // A renderer's own material changes its drawing alone.
    renderer.OwnMaterial().MainColor(Color::White());
    // The context gathers items over successive draws, so it is emptied to make item 0 the new
    // one.
    context.items.clear();
    renderer.Draw(context);
    EXPECT_EQ(context.items.at(0).vertices[1].color, Color::Red());
}

// Covers a renderer without a filter, a filter without a mesh, and a mesh without vertices. Unlike
// inconsistent data, these are ordinary states and must log nothing.
TEST_F(MeshTest, DrawsNothingWithoutAMesh) {
    FakeDrawContext context;
    SceneObject::Create("Bare").AddComponent<MeshRenderer>().Draw(context);
    MakeRenderer(nullptr).Draw(context);
    Mesh& empty = world().CreateAsset<Mesh>("Empty");
    MakeRenderer(&empty).Draw(context);
    EXPECT_TRUE(context.items.empty());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine::testing
