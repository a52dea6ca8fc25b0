/*
 * Checks the helpers that search, compare, relayer, turn, copy and take apart object hierarchies,
 * along with those for image tints and layer collision masks. Each test builds a small tree with
 * Make, tags objects with numbered Markers through Mark, and reads the numbers back to see which
 * component was found and in what order. Rejected input is checked through exceptions or through
 * the fixture's log. The last group starts a destruction routine from a Starter component and
 * steps the engine frame by frame, comparing which objects are still alive after each step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/extensions/hierarchy.h"
#include "engine/base/errors.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_settings.h"
#include "support/engine_fixture.h"

namespace UE = velmora::UtilityExtensions;
using engine::SceneObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The number identifies an instance, so a test can tell which of several markers a search
// returned.
struct Marker : engine::Script {
    int value = 0;
};
// Registered but not added to an object here, so a search for it has to come back null.
struct Plain : engine::Component {};

// Starts the routine `make` gives in its next per-frame hook, as game code would.
struct Starter : engine::Script {
    // An empty function means there is nothing to start. It is called inside the hook, so whatever
    // else it does happens in the same frame as the start.
    std::function<engine::Routine()> make;
    // Kept so that a test can ask whether the routine is still running.
    engine::RoutineHandle handle;
    void OnUpdate() override {
        if (!make) return;
        handle = StartRoutine(make());
        // Cleared after the start; otherwise each later frame would start another routine.
        make = nullptr;
    }
};

// Compares axis by axis with a small tolerance, since rotations and scales leave rounding errors
// that an exact comparison would reject.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class HierarchyHelpers : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        engine::ReflectComponent<Marker>("Marker").Base<engine::Script>().Field("value", &Marker::value);
        engine::ReflectComponent<Plain>("Plain").Base<engine::Component>();
        engine::ReflectComponent<Starter>("Starter").Base<engine::Script>();
    }
    // The base set-up comes first. Layer collisions are changed through static calls and not on a
    // fixture object, so they are reset before and after each test to keep one test's ignored
    // pairs out of the next.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics::ResetLayerCollisions();
    }
    void TearDown() override {
        engine::Physics::ResetLayerCollisions();
        EngineTest::TearDown();
    }

    // A new object under `parent` (a root when null).
    static SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name);
        if (parent != nullptr) object.GetTransform().SetParent(&parent->GetTransform(), false);
        return object;
    }
    // Adds a new Marker on each call, so marking one object twice gives it two.
    static Marker& Mark(SceneObject& object, int value) {
        Marker& m = object.AddComponent<Marker>();
        m.value = value;
        return m;
    }
    // Reduces the markers to their numbers in the same order, so one comparison checks both
    // content and order. The pointers must not be null.
    static std::vector<int> Values(const std::vector<Marker*>& markers) {
        std::vector<int> values;
        for (const Marker* m : markers) values.push_back(m->value);
        return values;
    }
};

TEST_F(HierarchyHelpers, GetComponentInParentsWalksUpFromTheObjectItself) {
    SceneObject& root = Make("Root");
    SceneObject& mid = Make("Mid", &root);
    SceneObject& leaf = Make("Leaf", &mid);
    Mark(root, 1);
    Mark(root, 2);
    // Leaf and Mid carry no marker yet, so the walk reaches Root and takes the first of its two.
    EXPECT_EQ(UE::GetComponentInParents<Marker>(&leaf)->value, 1);
    Mark(leaf, 3);
    // Leaf's own marker now ends the search before it climbs.
    EXPECT_EQ(UE::GetComponentInParents<Marker>(&leaf.GetTransform())->value, 3);
    EXPECT_EQ(UE::GetComponentInParents<Plain>(&leaf), nullptr);
    Mark(mid, 4);
    // Nearest first, one per object (the root's first only).
    EXPECT_EQ(Values(UE::GetComponentsInParents<Marker>(&leaf.GetTransform())), (std::vector<int>{3, 4, 1}));
    EXPECT_THROW(UE::GetComponentInParents<Marker>(static_cast<SceneObject*>(nullptr)), engine::NullReference);
}

// Root ─┬─ First ── Deep (inactive)
//       └─ Second
TEST_F(HierarchyHelpers, PrefabChildrenSearchIsBreadthFirstAndSeesInactiveObjects) {
    SceneObject& root = Make("Root");
    SceneObject& first = Make("First", &root);
    SceneObject& second = Make("Second", &root);
    SceneObject& deep = Make("Deep", &first);
    // Deep is the one inactive object and holds the sole marker at first, which separates this
    // search from the engine's own.
    deep.SetActive(false);
    Mark(deep, 7);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);  // the engine's own search skips it
    EXPECT_EQ(UE::GetComponentInPrefabChildren<Marker>(&root)->value, 7);

    Mark(second, 2);
    // Depth-first would find Deep's; breadth-first reaches Second first.
    EXPECT_EQ(UE::GetComponentInPrefabChildren<Marker>(&root.GetTransform())->value, 2);
    // The search by type accepts derived types: asking for Script finds Second's Marker.
    EXPECT_EQ(UE::GetComponentInPrefabChildren(&root, engine::TypeOf<engine::Script>()),
              second.GetComponent<Marker>());
    EXPECT_EQ(UE::GetComponentInPrefabChildren<Plain>(&root), nullptr);
    // A whole switched-off hierarchy is searched too.
    root.SetActive(false);
    // Starting at First, below the inactive Root, still reaches the marker on Deep.
    EXPECT_EQ(UE::GetComponentInPrefabChildren<Marker>(&first)->value, 7);
}

TEST_F(HierarchyHelpers, TieredCollectionListsChildrenBeforeGrandchildren) {
    SceneObject& root = Make("Root");
    SceneObject& first = Make("First", &root);
    SceneObject& second = Make("Second", &root);
    SceneObject& grandchild = Make("Grandchild", &first);
    // Markers are added in the reverse of the expected order, so the result can only come from the
    // shape of the tree.
    Mark(grandchild, 3);
    Mark(second, 2);
    Mark(first, 1);
    Mark(first, 10);  // only an object's first one counts
    grandchild.SetActive(false);
    EXPECT_EQ(Values(UE::GetComponentsInChildrenTiered<Marker>(&root)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Values(UE::ChildrenOfType<Marker>(&root.GetTransform())), (std::vector<int>{1, 2, 3}));
    // The starting object is part of the result and comes first: First gives 1, then Grandchild
    // gives 3.
    EXPECT_EQ(Values(UE::GetComponentsInChildrenTiered<Marker>(&first.GetTransform())), (std::vector<int>{1, 3}));
    // Marker matches through a base type here, and First still counts once despite its two
    // markers, which makes three entries.
    const std::vector<engine::Component*> byType =
        UE::GetComponentsInChildrenTiered(&root, engine::TypeOf<engine::SwitchableComponent>());
    ASSERT_EQ(byType.size(), 3u);
    EXPECT_EQ(byType[2], grandchild.GetComponent<Marker>());
}

TEST_F(HierarchyHelpers, DescendantByNameIsDepthFirstAndSkipsTheStart) {
    SceneObject& p = Make("P");
    SceneObject& a = Make("A", &p);
    SceneObject& deepTwin = Make("Twin", &a);
    Make("Twin", &p);
    EXPECT_EQ(UE::DescendantByName(&p.GetTransform(), "P"), nullptr);
    // The search finishes A's branch before it looks at P's next child, so the Twin two levels
    // down wins over the direct child of that name. Breadth-first order would return the other
    // one.
    EXPECT_EQ(UE::DescendantByName(&p.GetTransform(), "Twin"), &deepTwin.GetTransform());
    EXPECT_EQ(UE::DescendantByName(&p.GetTransform(), "A"), &a.GetTransform());
    EXPECT_EQ(UE::DescendantByName(&p.GetTransform(), "twin"), nullptr);  // exact names only
    // A descendant may share the start's name. The same query that gave null above now finds this
    // object, because just the start itself is left out.
    SceneObject& namesake = Make("P", &deepTwin);
    EXPECT_EQ(UE::DescendantByName(&p.GetTransform(), "P"), &namesake.GetTransform());
}

TEST_F(HierarchyHelpers, IsChildOfCountsTheObjectItself) {
    SceneObject& root = Make("Root");
    SceneObject& child = Make("Child", &root);
    SceneObject& sibling = Make("Sibling", &root);
    Marker& onChild = Mark(child, 1);
    EXPECT_TRUE(UE::IsChildOf(&onChild, &child));
    EXPECT_TRUE(UE::IsChildOf(&onChild, &root));
    EXPECT_TRUE(UE::IsChildOf(&onChild, &root.GetTransform()));
    // The relation runs one way: a parent is not a child of its own child.
    EXPECT_FALSE(UE::IsChildOf(&root.GetTransform(), &child));
    EXPECT_FALSE(UE::IsChildOf(&onChild, &sibling));
}

TEST_F(HierarchyHelpers, SetLayerOfHierarchyReachesInactiveObjects) {
    SceneObject& root = Make("Root");
    SceneObject& child = Make("Child", &root);
    SceneObject& grandchild = Make("Grandchild", &child);
    // Grandchild sits below an inactive object, so reaching it shows that the walk does not stop
    // there.
    child.SetActive(false);
    UE::SetLayerOfHierarchy(&root, 8);
    EXPECT_EQ(root.Layer(), 8);
    EXPECT_EQ(grandchild.Layer(), 8);
    // Starting at Child changes that branch alone and leaves Root on 8.
    UE::SetLayerOfHierarchy(&child.GetTransform(), 5);
    EXPECT_EQ(root.Layer(), 8);
    EXPECT_EQ(child.Layer(), 5);
    EXPECT_EQ(grandchild.Layer(), 5);
    // 32 is the first value past the range. The call logs an error and leaves the layers as they
    // were.
    UE::SetLayerOfHierarchy(&root, 32);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "SetLayerOfHierarchy: layer 32 is out of range 0..31"));
    EXPECT_EQ(root.Layer(), 8);
}

TEST_F(HierarchyHelpers, LookRightAtAndLookUpAtTurnOnTopOfTheRotation) {
    // Turned a quarter about Up: right is -Z, up +Y, forward +X.
    Transform& t = Make("Turned").GetTransform();
    t.Rotation(Quaternion::Euler(0, 90, 0));
    UE::LookRightAt(&t, Vector3(0, 3, 0));
    // The shortest turn taking -Z onto +Y is about the forward axis, which stays.
    ExpectNear(t.Right(), Vector3(0, 1, 0));
    ExpectNear(t.Forward(), Vector3(1, 0, 0));
    // The same quarter turn about +X that takes -Z onto +Y carries up from +Y to +Z.
    ExpectNear(t.Up(), Vector3(0, 0, 1));

    // A second object starts again from the quarter turn, so the first result has no influence on
    // this one.
    Transform& u = Make("Up").GetTransform();
    u.Rotation(Quaternion::Euler(0, 90, 0));
    UE::LookUpAt(&u, Vector3(2, 0, 0));
    // +Y onto +X turns about the right axis (-Z), taking forward from +X to -Y.
    ExpectNear(u.Up(), Vector3(1, 0, 0));
    ExpectNear(u.Forward(), Vector3(0, -1, 0));
    // Right is the axis of this turn, so it stays at -Z.
    ExpectNear(u.Right(), Vector3(0, 0, -1));

    // A zero vector gives no direction to turn to, and the rotation has to stay as it was.
    const Quaternion before = u.Rotation();
    UE::LookUpAt(&u, Vector3::Zero());
    EXPECT_TRUE(engine::ApproximatelyEqual(u.Rotation(), before));
    EXPECT_THROW(UE::LookRightAt(nullptr, Vector3(1, 0, 0)), engine::NullReference);
}

TEST_F(HierarchyHelpers, CopyStateWithOnlyScaleKeepsPlacementAndParent) {
    SceneObject& desParent = Make("DesParent");
    // The two parents have different scales to expose a plain copy of the local scale: (1, 2, 4)
    // under this parent would come out as (2, 4, 8) in the world instead of (3, 6, 12).
    desParent.GetTransform().LocalScale(Vector3(2, 2, 2));
    SceneObject& srcParent = Make("SrcParent");
    srcParent.GetTransform().LocalScale(Vector3(3, 3, 3));
    SceneObject& des = Make("Des", &desParent);
    SceneObject& src = Make("Src", &srcParent);
    des.GetTransform().LocalPosition(Vector3(1, 2, 3));
    des.GetTransform().LocalRotation(Quaternion::Euler(0, 45, 0));
    src.GetTransform().LocalScale(Vector3(1, 2, 4));
    // Far from Des, so a position copied by mistake would show.
    src.GetTransform().Position(Vector3(9, 9, 9));
    const Vector3 position = des.GetTransform().Position();
    const Quaternion rotation = des.GetTransform().Rotation();

    // Of the four flags just the one for scale is set; position, rotation and parent must survive.
    UE::CopyState(&des.GetTransform(), &src.GetTransform(), false, false, true, false);
    EXPECT_EQ(des.GetTransform().Parent(), &desParent.GetTransform());
    ExpectNear(des.GetTransform().Position(), position);
    EXPECT_TRUE(engine::ApproximatelyEqual(des.GetTransform().Rotation(), rotation));
    // Src's scale relative to its parent, kept in the world: (3, 6, 12), so (1.5, 3, 6) locally.
    ExpectNear(des.GetTransform().WorldScale(), Vector3(3, 6, 12));
    ExpectNear(des.GetTransform().LocalScale(), Vector3(1.5f, 3, 6));
}

TEST_F(HierarchyHelpers, CopyStatePlacementAndParent) {
    SceneObject& srcParent = Make("SrcParent");
    // The offset makes Src's local and world positions differ: (1, 2, 3) in the world is (1, -8,
    // 3) under this parent. Des has no parent, so ending at (1, 2, 3) shows that world placement
    // is copied.
    srcParent.GetTransform().Position(Vector3(0, 10, 0));
    SceneObject& src = Make("Src", &srcParent);
    src.GetTransform().Position(Vector3(1, 2, 3));
    src.GetTransform().Rotation(Quaternion::Euler(0, 90, 0));
    SceneObject& des = Make("Des");
    Marker& onDes = Mark(des, 1);
    UE::CopyState(&onDes, &src.GetTransform());  // any component of the object serves
    ExpectNear(des.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(engine::ApproximatelyEqual(des.GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(des.GetTransform().Parent(), nullptr);
    // With the parent flag alone, Des moves under SrcParent but keeps its place in the world,
    // although the new parent sits 10 units up.
    UE::CopyState(&onDes, &src.GetTransform(), false, false, false, true);
    EXPECT_EQ(des.GetTransform().Parent(), &srcParent.GetTransform());
    ExpectNear(des.GetTransform().Position(), Vector3(1, 2, 3));
}

TEST_F(HierarchyHelpers, CopyStateAndCopyAndParentToRefuseEmptyArguments) {
    SceneObject& object = Make("Go");
    SceneObject& gone = Make("Gone");
    Marker& dead = Mark(gone, 1);
    // The frame step lets the destruction finish, so that dead belongs to an object that is gone.
    // It must then be refused in the same way as a null destination.
    engine::Destroy(gone);
    StepFrames(1);
    const Vector3 start(5, 5, 5);
    object.GetTransform().Position(start);

    UE::CopyState(nullptr, &object.GetTransform());
    UE::CopyState(&dead, &object.GetTransform());
    UE::CopyState(&object.GetTransform(), nullptr);
    UE::CopyAndParentTo(nullptr, &object.GetTransform());
    UE::CopyAndParentTo(&object.GetTransform(), nullptr);
    // Compares the whole log in call order, so a missing or an extra message fails as well.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Null destination", "Null destination", "Null source",
                                                     "Null child", "Null parent"}));
    // The refused calls left the one live object where it was.
    EXPECT_EQ(object.GetTransform().Position(), start);
}

TEST_F(HierarchyHelpers, CopyAndParentToPlacesTheChildAtTheParent) {
    SceneObject& parent = Make("Parent");
    parent.GetTransform().Position(Vector3(4, 0, 0));
    parent.GetTransform().Rotation(Quaternion::Euler(0, 30, 0));
    // The scale of 2 separates the outcomes. A child that keeps its world scale of 1 has a local
    // scale of 0.5, while a copied scale would show as 2 in the world.
    parent.GetTransform().LocalScale(Vector3(2, 2, 2));
    SceneObject& child = Make("Child");
    child.GetTransform().Position(Vector3(-1, -1, -1));
    child.GetTransform().Rotation(Quaternion::Euler(10, 0, 0));

    UE::CopyAndParentTo(&child.GetTransform(), &parent.GetTransform());
    EXPECT_EQ(child.GetTransform().Parent(), &parent.GetTransform());
    // Taking over the parent's position and rotation leaves no local offset and no local turn.
    ExpectNear(child.GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_TRUE(engine::ApproximatelyEqual(child.GetTransform().LocalRotation(), Quaternion::Identity()));
    ExpectNear(child.GetTransform().WorldScale(), Vector3(1, 1, 1));  // scale is not copied by default
}

TEST_F(HierarchyHelpers, SetSpriteNullableReplacesTheTint) {
    auto& image = Make("Icon").AddComponent<engine::Image>();
    auto& sprite = world().CreateAsset<engine::Sprite>("Ball");
    // A half-transparent red start shows that the tint is replaced outright: white with a sprite,
    // and zero alpha without one.
    image.color = engine::Color(1, 0, 0, 0.5f);
    UE::SetSpriteNullable(&image, &sprite);
    EXPECT_EQ(image.sprite.Get(), &sprite);
    EXPECT_EQ(image.color, engine::Color::White());
    UE::SetSpriteNullable(&image, nullptr);
    EXPECT_TRUE(image.sprite.IsEmpty());
    EXPECT_EQ(image.color, engine::Color(0, 0, 0, 0));
    // A null sprite is a valid request to clear the image, but a null image throws.
    EXPECT_THROW(UE::SetSpriteNullable(nullptr, &sprite), engine::NullReference);
}

TEST_F(HierarchyHelpers, ImageFieldsSurviveACopy) {
    auto& image = Make("Icon").AddComponent<engine::Image>();
    auto& sprite = world().CreateAsset<engine::Sprite>("Ball");
    UE::SetSpriteNullable(&image, &sprite);
    // Set after SetSpriteNullable, because that call turns the tint back to white and would wipe
    // out the 0.25.
    image.color.a = 0.25f;
    engine::Image* copy = engine::Copy(image.Owner()).GetComponent<engine::Image>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sprite.Get(), &sprite);  // an asset outside the hierarchy stays shared
    EXPECT_EQ(copy->color, engine::Color(1, 1, 1, 0.25f));
}

TEST_F(HierarchyHelpers, LayersCollisiveWithSetsTheBitsOfCollidingLayers) {
    // After the reset no pair is ignored, so the bits of all 32 layers are set. The cast compares
    // the mask as plain bits, since bit 31 would make a signed value negative.
    EXPECT_EQ(static_cast<unsigned>(UE::LayersCollisiveWith(0)), 0xffffffffu);
    engine::Physics::IgnoreLayerCollision(3, 5);
    engine::Physics::IgnoreLayerCollision(3, 31);
    // A layer can also ignore itself, which clears its own bit in its own mask.
    engine::Physics::IgnoreLayerCollision(4, 4);
    EXPECT_EQ(static_cast<unsigned>(UE::LayersCollisiveWith(3)), 0xffffffffu & ~(1u << 5) & ~(1u << 31));
    EXPECT_EQ(static_cast<unsigned>(UE::LayersCollisiveWith(5)), 0xffffffffu & ~(1u << 3));  // symmetric
    EXPECT_EQ(static_cast<unsigned>(UE::LayersCollisiveWith(4)), 0xffffffffu & ~(1u << 4));
    // Passing false lets the pair collide again, and naming the layers in the other order undoes
    // the same entry. The pair 3 and 31 stays ignored.
    engine::Physics::IgnoreLayerCollision(5, 3, false);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(31, 3));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(3, 5));
    // The log is still empty here, so the list below holds just the messages of the three
    // out-of-range calls.
    EXPECT_TRUE(log.Lines().empty());

    // A layer out of range answers with an empty mask, which matches no layer.
    EXPECT_EQ(UE::LayersCollisiveWith(-1), 0);
    // The bad pair is not stored: asking for it afterwards gives false and logs a message of its
    // own.
    engine::Physics::IgnoreLayerCollision(2, 32);
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(32, 2));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "LayersCollisiveWith: layer -1 is out of range 0..31",
                               "Physics::IgnoreLayerCollision: layer 32 is out of range 0..31",
                               "Physics::GetIgnoreLayerCollision: layer 32 is out of range 0..31",
                           }));
}

// Root ─┬─ A ── C
//       └─ B
class DestroyOverTimeTest : public HierarchyHelpers {
protected:
    void SetUp() override {
        // The engine has to be set up before objects can be created in it.
        HierarchyHelpers::SetUp();
        // Runner stands outside Root's tree because it hosts the routine and has to outlive the
        // objects being destroyed.
        runner = &Make("Runner").AddComponent<Starter>();
        root = &Make("Root");
        a = &Make("A", root);
        b = &Make("B", root);
        c = &Make("C", a);
        // The ids are taken while the objects are alive, in the order Root, A, B, C that the
        // expected rows use. Alive can then ask about an object without touching its pointer after
        // it is gone.
        for (SceneObject* object : {root, a, b, c}) ids.push_back(object->InstanceId());
    }
    // Which of Root, A, B, C are still alive.
    std::vector<bool> Alive() const {
        std::vector<bool> alive;
        for (engine::ObjectId id : ids) alive.push_back(engine::Object::IsAlive(id));
        return alive;
    }

    Starter* runner = nullptr;
    // Not owned, and to be followed only while the matching id is alive.
    SceneObject *root = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
    std::vector<engine::ObjectId> ids;
};

TEST_F(DestroyOverTimeTest, TakesOneFramePerObjectDeepestFirst) {
    // This only stores the function; the routine itself starts in the next frame's update hook.
    runner->make = [this] { return UE::DestroyOverTime(root); };
    const std::vector<std::vector<bool>> expected = {
        {true, true, true, false},  // C, the last of the breadth-first order Root, A, B, C
        {true, true, false, false},
        {true, false, false, false},
        {false, false, false, false},
    };
    // The first step both starts the routine and destroys C, so four objects take four steps.
    for (const auto& alive : expected) {
        StepFrames(1);
        EXPECT_EQ(Alive(), alive);
        // The pointer to Root may be read only while its id is alive. Until its own turn Root
        // stays in place but switched off, from the first frame on.
        if (engine::Object::IsAlive(ids[0])) {
            EXPECT_FALSE(root->ActiveSelf());
        }
    }
    EXPECT_TRUE(runner->handle.IsRunning());  // it waits one more frame after the last
    StepFrames(1);
    EXPECT_FALSE(runner->handle.IsRunning());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DestroyOverTimeTest, ObjectsAlreadyGoneStillTakeTheirFrame) {
    runner->make = [this] {
        engine::Destroy(a);  // A (with C) goes by other means in the same frame
        return UE::DestroyOverTime(root);
    };
    // The routine still has four turns, in the order C, B, A, Root. C is lost together with A in
    // the first frame, B goes in the second, the third finds A already gone, and Root goes in the
    // fourth.
    const std::vector<std::vector<bool>> expected = {
        {true, false, true, false},
        {true, false, false, false},
        {true, false, false, false},  // A's frame, spent on nothing
        {false, false, false, false},
    };
    for (const auto& alive : expected) {
        StepFrames(1);
        EXPECT_EQ(Alive(), alive);
    }
}

TEST_F(DestroyOverTimeTest, ComponentFormTakesApartItsObject) {
    // The component stands for its owner, so the routine covers A and C and leaves Root and B
    // alone.
    runner->make = [this] { return UE::DestroyOverTime(&a->GetTransform()); };
    StepFrames(1);
    EXPECT_TRUE(root->ActiveSelf());
    // In the first frame C is destroyed and A is merely switched off; A itself goes in the second.
    EXPECT_FALSE(a->ActiveSelf());
    StepFrames(1);
    EXPECT_EQ(Alive(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(DestroyOverTimeTest, EmptyObjectLogsAndEnds) {
    // Started directly and without a frame step, the routine logs and ends inside StartRoutine, so
    // its handle is already finished.
    engine::RoutineHandle handle = runner->StartRoutine(UE::DestroyOverTime(static_cast<SceneObject*>(nullptr)));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "DestroyOverTime called on a null scene object"));
}

}  // namespace
