// The world-space button: press sequences and their events, the up and down looks on a
// quad and on a nine-slice renderer, and the quad itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "presentation/mouse_message_relay.h"
#include "presentation/nineslice_mesh_renderer.h"
#include "presentation/presentation_library.h"
#include "support/library_fixture.h"
#include "ui/ui_library.h"
#include "ui/velmora_ui_button.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::Rect;
using engine::Vector2;
using UVs = std::vector<Vector2>;
using Lines = std::vector<std::string>;

// The corners run bottom left, bottom right, top right, top left, the same order as the quad's
// vertices. Both looks use v from 0.5 to 1: up takes the left half of the texture, down the right
// half.
const UVs kUp = {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}};
const UVs kDown = {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0.5f, 1}};
// A region is x, y, width, height, so up covers v from 0.5 to 1 and down covers v from 0 to 0.5.
const Rect kSliceUp{0, 0.5f, 1, 0.5f};
const Rect kSliceDown{0, 0, 1, 0.5f};

class WorldSpaceButton : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override {
        RegisterPresentationTypes();
        RegisterUiTypes();
    }

    // Parts of a test button besides the button itself.
    enum Parts { kCollider = 1, kQuad = 2, kSlice = 4, kAll = 7 };

    // A button with the given parts (a quad comes with its mesh filter). A quad and a
    // nine-slice renderer together share the object's one mesh filter, so tests of what
    // is drawn give a button one of them.
    VelmoraUIButton& MakeButton(int parts = kAll, bool automatic = true) {
        // The mesh filter goes on before the quad, because a quad updates itself as it is created
        // and logs an error if it finds no filter. The looks are set after the button is added, so
        // tests step a frame before they expect the up look.
        SceneObject& object = SceneObject::Create("Bowl");
        if (parts & kCollider) object.AddComponent<engine::BoxCollider>();
        // Points at the latest button's quad, or at nothing when that button has none.
        quad = nullptr;
        if (parts & kQuad) {
            object.AddComponent<engine::MeshFilter>();
            quad = &object.AddComponent<UVQuad>();
        }
        if (parts & kSlice) object.AddComponent<NinesliceMeshRenderer>();
        VelmoraUIButton& b = object.AddComponent<VelmoraUIButton>();
        b.uvsUp = kUp;
        b.uvsDown = kDown;
        b.ninesliceUp = kSliceUp;
        b.ninesliceDown = kSliceDown;
        b.automatic = automatic;
        Listen(b);
        return b;
    }
    // Writes each event to `heard`, with the button's state while it is raised.
    void Listen(VelmoraUIButton& b) {
        auto note = [this](const char* what) {
            return VelmoraUIButton::Callback([this, what](VelmoraUIButton* button) {
                heard.push_back(std::string(what) + (button->Down() ? " (down)" : " (up)"));
            });
        };
        b.onDown() += note("pressed");
        b.onUp() += note("released");
        b.onHold() += note("held");
        b.onUpAsButton() += note("clicked");
    }
    // Null when the button's object has no relay, as happens without a collider.
    MouseMessageRelay* RelayOf(const VelmoraUIButton& b) const { return b.Owner().GetComponent<MouseMessageRelay>(); }
    // Needs a button made with kSlice, since the result is dereferenced unchecked.
    NinesliceMeshRenderer& SliceOf(const VelmoraUIButton& b) const {
        return *b.Owner().GetComponent<NinesliceMeshRenderer>();
    }
    // Whether the quad and the nine-slice renderer are set to the given look.
    void ExpectLook(const VelmoraUIButton& b, const UVs& uvs, const Rect& region, const std::string& when) {
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ(quad->uvs, uvs) << when;
        EXPECT_EQ(SliceOf(b).uvRegion, region) << when;
    }

    UVQuad* quad = nullptr;
    Lines heard;
};

// Sends relay messages straight to the button, which gives exact control over their order. A press
// is followed by one "held" per frame until the release. An exit after a release adds nothing,
// because the button is already up, and for the same reason a release without a press is silent.
// In the click-only case the click is heard while the button is still down, the release follows
// it, and no hold is heard.
TEST_F(WorldSpaceButton, PressSequencesRaiseTheirEvents) {
    struct Case {
        const char* name;
        std::vector<const char*> steps;  // relay messages and "frame"
        Lines expected;
    };
    const Case cases[] = {
        {"press and release over it: the release comes first, then the click",
         {"down", "frame", "frame", "up", "button", "exit", "frame"},
         {"pressed (up)", "held (down)", "held (down)", "released (down)", "clicked (up)"}},
        {"press and drag off",
         {"down", "frame", "frame", "frame", "exit", "frame"},
         {"pressed (up)", "held (down)", "held (down)", "held (down)", "released (down)"}},
        {"a click without a release first sees the button down",
         {"down", "button", "frame"},
         {"pressed (up)", "clicked (down)", "released (down)"}},
        {"a release without a press", {"up", "exit", "frame"}, {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        VelmoraUIButton& b = MakeButton();
        StepFrames(1);
        MouseMessageRelay* relay = RelayOf(b);
        ASSERT_NE(relay, nullptr) << c.name;
        // Each step becomes a std::string so that the comparisons below are by text and not by
        // pointer. A name that matches none of them does nothing.
        for (const std::string step : c.steps) {
            if (step == "frame") StepFrames(1);
            else if (step == "down") relay->OnTouchDown();
            else if (step == "up") relay->OnTouchUp();
            else if (step == "button") relay->OnTouchUpAsButton();
            else if (step == "exit") relay->OnTouchExit();
        }
        EXPECT_EQ(heard, c.expected) << c.name;
        EXPECT_FALSE(b.Down()) << c.name;
        ExpectLook(b, kUp, kSliceUp, c.name);
        // The button goes before the next case makes its own, so that only one is listening at a
        // time.
        engine::Destroy(b.Owner());
        StepFrames(1);
    }
}

TEST_F(WorldSpaceButton, PressSetsTheDownLookOnBothTheQuadAndTheNineslice) {
    VelmoraUIButton& b = MakeButton();
    StepFrames(1);
    ExpectLook(b, kUp, kSliceUp, "at start");
    // No frame is stepped between the message and the check: the look changes within the call. For
    // the nine-slice only the region and the refresh flag change now; its mesh follows in a later
    // frame.
    RelayOf(b)->OnTouchDown();
    ExpectLook(b, kDown, kSliceDown, "pressed");
    EXPECT_TRUE(SliceOf(b).refresh);
    RelayOf(b)->OnTouchUp();
    ExpectLook(b, kUp, kSliceUp, "released");
}

TEST_F(WorldSpaceButton, TheQuadShowsTheLookOnItsOwnMesh) {
    MakeButton(kCollider | kQuad);
    StepFrames(1);
    const engine::Mesh* mesh = quad->QuadMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Uv(), kUp);
    RelayOf(*quad->Owner().GetComponent<VelmoraUIButton>())->OnTouchDown();
    // The same mesh object is edited in place, so whatever holds the pointer sees the new
    // coordinates.
    EXPECT_EQ(quad->QuadMesh(), mesh);
    EXPECT_EQ(mesh->Uv(), kDown);
    EXPECT_EQ(quad->Owner().GetComponent<engine::MeshFilter>()->mesh.Get(), mesh);
}

TEST_F(WorldSpaceButton, TheNinesliceRebuildsWithTheLooksRegion) {
    VelmoraUIButton& b = MakeButton(kCollider | kSlice);
    StepFrames(1);
    NinesliceMeshRenderer& slice = SliceOf(b);
    ASSERT_NE(slice.BuiltMesh(), nullptr);
    // Entry 0 is the region's low corner and entry 15 its high corner. For the up look the low
    // corner is (0, 0.5); for the down look the two are (0, 0) and (0 + 1, 0 + 0.5).
    EXPECT_EQ(slice.BuiltMesh()->Uv()[0], Vector2(0, 0.5f));

    RelayOf(b)->OnTouchDown();
    EXPECT_TRUE(slice.refresh);
    // The frame does the rebuild and clears the flag, so the new coordinates are read only after
    // it.
    StepFrames(1);
    EXPECT_FALSE(slice.refresh);
    EXPECT_EQ(slice.BuiltMesh()->Uv()[0], Vector2(0, 0));
    EXPECT_EQ(slice.BuiltMesh()->Uv()[15], Vector2(1, 0.5f));
    RelayOf(b)->OnTouchExit();
    StepFrames(1);
    EXPECT_EQ(slice.BuiltMesh()->Uv()[0], Vector2(0, 0.5f));
}

TEST_F(WorldSpaceButton, WithoutAutoTheLookChangesOnlyWhenAskedFor) {
    VelmoraUIButton& b = MakeButton(kAll, false);
    // Starts from the down look, so that an up look applied at start would show.
    quad->SetUVS(kDown);  // whatever the scene showed
    StepFrames(1);
    EXPECT_EQ(quad->uvs, kDown);  // no up look at start either
    const Rect initial = SliceOf(b).uvRegion;

    // The events are still raised with automatic off; only the change of look is left out.
    RelayOf(b)->OnTouchDown();
    RelayOf(b)->OnTouchExit();
    EXPECT_EQ(heard, (Lines{"pressed (up)", "released (down)"}));
    EXPECT_EQ(quad->uvs, kDown);
    EXPECT_EQ(SliceOf(b).uvRegion, initial);

    b.SetUp();
    ExpectLook(b, kUp, kSliceUp, "SetUp");
    b.SetDown();
    ExpectLook(b, kDown, kSliceDown, "SetDown");
}

// Repeating the current state is silent. No frame is stepped between the calls, so no "held" is
// heard either.
TEST_F(WorldSpaceButton, DownRaisesOnlyOnAChange) {
    VelmoraUIButton& b = MakeButton();
    StepFrames(1);
    b.Down(true);
    b.Down(true);
    b.Down(false);
    b.Down(false);
    EXPECT_EQ(heard, (Lines{"pressed (up)", "released (down)"}));
}

TEST_F(WorldSpaceButton, WithoutAColliderThereIsNoRelay) {
    VelmoraUIButton& b = MakeButton(kQuad | kSlice);
    StepFrames(1);
    EXPECT_EQ(RelayOf(b), nullptr);
    ExpectLook(b, kUp, kSliceUp, "at start");
    // Setting Down directly raises the event and starts the holds, but leaves the look alone; in
    // the tests above it was the relay's messages that changed it.
    b.Down(true);
    StepFrames(1);
    EXPECT_EQ(heard, (Lines{"pressed (up)", "held (down)"}));
    ExpectLook(b, kUp, kSliceUp, "Down does not change the look");
}

TEST_F(WorldSpaceButton, UsesTheRelayAlreadyOnItsObjectAndOutlivesIt) {
    SceneObject& object = SceneObject::Create("Bat");
    object.AddComponent<engine::BoxCollider>();
    MouseMessageRelay& relay = object.AddComponent<MouseMessageRelay>();
    VelmoraUIButton& b = object.AddComponent<VelmoraUIButton>();
    Listen(b);
    StepFrames(1);
    // The button takes the relay it finds instead of adding a second, and subscribes to its OnDown
    // once.
    EXPECT_EQ(object.GetComponents<MouseMessageRelay>().size(), 1u);
    EXPECT_EQ(relay.OnDown.Count(), 1u);
    relay.OnTouchDown();
    EXPECT_TRUE(b.Down());

    // Without a quad or a nine-slice renderer the looks do nothing; a destroyed button hears nothing.
    b.SetDown();
    // Destroys only the button component, so the relay lives on and can still send messages. From
    // here on b must not be used.
    engine::Destroy(&b);
    StepFrames(1);
    heard.clear();
    relay.OnTouchUpAsButton();
    relay.OnTouchExit();
    EXPECT_TRUE(heard.empty());
    // An empty log also shows that SetDown with nothing to draw on is not reported as an error.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WorldSpaceButton, TheQuadMakesItsMeshOnceAndReusesIt) {
    SceneObject& object = SceneObject::Create("Quad");
    auto& filter = object.AddComponent<engine::MeshFilter>();
    UVQuad& q = object.AddComponent<UVQuad>();  // its creation updates it once
    const engine::Mesh* mesh = q.QuadMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(filter.mesh.Get(), mesh);
    EXPECT_TRUE(mesh->transient);
    // No coordinates have been set yet, so the mesh has four zero pairs, one for each corner.
    EXPECT_EQ(mesh->Uv(), UVs(4));
    EXPECT_EQ(mesh->Vertices(),
              (std::vector<engine::Vector3>{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}));
    // The two triangles share the diagonal from corner 0 to corner 2. Both run clockwise with x to
    // the right and y up, and the normals point along -z.
    EXPECT_EQ(mesh->Triangles(), (std::vector<int32_t>{0, 2, 1, 0, 3, 2}));
    EXPECT_EQ(mesh->Normals(), std::vector<engine::Vector3>(4, engine::Vector3(0, 0, -1)));

    q.SetUVS(kDown);
    q.UpdateUV();
    EXPECT_EQ(q.QuadMesh(), mesh);
    EXPECT_EQ(mesh->Uv(), kDown);

    // Another mesh on the filter is replaced by the quad's own.
    filter.mesh = nullptr;
    // Updating also puts the quad's mesh back on the filter, and it is the same mesh as before,
    // not a new one.
    q.UpdateUV();
    EXPECT_EQ(filter.mesh.Get(), mesh);
}

TEST_F(WorldSpaceButton, TheQuadReportsBadInputAndKeepsItsMesh) {
    SceneObject& object = SceneObject::Create("Quad");
    object.AddComponent<engine::MeshFilter>();
    UVQuad& q = object.AddComponent<UVQuad>();
    q.SetUVS(kUp);
    // Two pairs cannot cover four corners, so the call is refused with a message and the earlier
    // coordinates stay.
    q.SetUVS({{0, 0}, {1, 1}});
    EXPECT_TRUE(log.Contains("UVQuad on 'Quad': 2 texture coordinates for a quad of 4 corners"));
    EXPECT_EQ(q.QuadMesh()->Uv(), kUp);

    log.Clear();
    SceneObject& bare = SceneObject::Create("Bare");
    // The message comes from the creation itself; no frame is needed.
    bare.AddComponent<UVQuad>();
    EXPECT_TRUE(log.Contains("UVQuad on 'Bare' needs a MeshFilter on its object"));
}

// The field is registered as "auto", which is a C++ keyword, so the member has to be called
// automatic. The button starts with it true, so reading false afterwards proves that the write
// reached the member.
TEST_F(WorldSpaceButton, SceneFilesSetAutoByName) {
    VelmoraUIButton& b = MakeButton();
    const engine::Type* type = engine::Registry::Find("VelmoraUIButton");
    ASSERT_NE(type, nullptr);
    const engine::Field* field = type->FindField("auto");
    ASSERT_NE(field, nullptr);
    field->Set(&b, engine::TypeOf<VelmoraUIButton>(), engine::Value(false));
    EXPECT_FALSE(b.automatic);
    // These registered names are looked up as text, so renaming one in the registration breaks the
    // lookup even though the code still compiles.
    for (const char* name : {"uvsUp", "uvsDown", "ninesliceUp", "ninesliceDown", "_down", "quad", "nmr"})
        EXPECT_NE(type->FindField(name), nullptr) << name;
    EXPECT_NE(type->FindProperty("Down"), nullptr);
    EXPECT_NE(engine::Registry::Find("UVQuad"), nullptr);
}

}  // namespace
}  // namespace velmora
