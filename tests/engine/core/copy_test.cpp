// Copies of a hierarchy: every reflected field, references inside the copy re-pointed
// to the copy, references outside kept; creation hooks once the copy is complete.

#include <gmock/gmock.h>

#include "support/engine_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"

namespace engine::testing {
namespace {

// Builds small hierarchies that carry a Row script, copies them and compares the handles in the
// result with those of the original. Row holds references of different kinds: to a child of its
// own object, to another object, to itself, and to both sorts inside a vector of Cell values.
// RegisterTypes describes these fields to the reflection system, and a field left out there does
// not reach the copy. Copy is called on an object, alone or with a parent or a placement, and on a
// component.
struct Cell {
    std::string text;
    Ref<SceneObject> target;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class Row : public Script {
public:
    int runs = 0;
    std::string batter;
    Ref<SceneObject> nameLabel;     // inside the row
    Ref<Transform> scoreboard;     // outside the row
    std::vector<Cell> cells;       // handles inside values are re-pointed too
    Ref<Row> self;
    // RegisterTypes does not list this field, so a copy has the default 0 even when the original
    // holds 9.
    int notReflected = 0;
    // Not reflected either, so a value found in a copy was put there by the copy's own OnCreate
    // and not carried over from the original.
    Ref<SceneObject> seenAtCreation;

protected:
    // On an active object the hook runs inside AddComponent, before a test can assign nameLabel,
    // so the original records an empty handle.
    void OnCreate() override { seenAtCreation = nameLabel; }
};

class CopyTest : public EngineTest {
protected:
    void RegisterTypes() override {
        Reflect<Cell>("Cell").Field("text", &Cell::text).Field("target", &Cell::target);
        Reflect<Row>("Row")
            .Base<Script>()
            .Field("runs", &Row::runs)
            .Field("batter", &Row::batter)
            .Field("nameLabel", &Row::nameLabel)
            .Field("scoreboard", &Row::scoreboard)
            .Field("cells", &Row::cells)
            .Field("self", &Row::self);
    }
};

TEST_F(CopyTest, CopiedRowPointsInsideItselfAndKeepsOutsideReferences) {
    auto& board = SceneObject::Create("Scoreboard");
    auto& row = SceneObject::Create("Row");
    row.Tag("Row");
    row.Layer(5);
    auto& label = SceneObject::Create("Name");
    label.GetTransform().SetParent(&row.GetTransform());
    label.GetTransform().LocalPosition(Vector3{1, 2, 3});
    auto& r = row.AddComponent<Row>();
    r.runs = 42;
    r.batter = "Asha";
    r.nameLabel = &label;
    r.scoreboard = &board.GetTransform();
    // One target lies inside the copied hierarchy and one outside, so the same vector must come
    // out with one handle changed and one kept.
    r.cells = {{"four", &label}, {"board", &board}};
    r.self = &r;
    r.notReflected = 9;
    r.Enabled(false);

    // The board is both the new parent and the target of the outside references, yet it is not
    // itself part of what is copied.
    SceneObject& copy = Copy(row, &board.GetTransform());
    auto* c = copy.GetComponent<Row>();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1u);
    SceneObject& copiedLabel = copy.GetTransform().GetChild(0)->Owner();

    EXPECT_EQ(copy.Name(), "Row");
    EXPECT_EQ(copy.Tag(), "Row");
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_EQ(copy.GetTransform().Parent(), &board.GetTransform());
    EXPECT_EQ(copiedLabel.GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(c->runs, 42);
    EXPECT_EQ(c->batter, "Asha");
    EXPECT_FALSE(c->Enabled());
    EXPECT_EQ(c->notReflected, 0) << "only reflected fields are copied";
    EXPECT_EQ(c->nameLabel.Get(), &copiedLabel);
    EXPECT_EQ(c->scoreboard.Get(), &board.GetTransform());
    EXPECT_EQ(c->cells[0].target.Get(), &copiedLabel);
    EXPECT_EQ(c->cells[1].target.Get(), &board);
    EXPECT_EQ(c->self.Get(), c);
    // The original is untouched.
    EXPECT_EQ(r.nameLabel.Get(), &label);
}

TEST_F(CopyTest, CreationHooksRunAfterTheReferencesAreSet) {
    auto& row = SceneObject::Create("Row");
    auto& label = SceneObject::Create("Name");
    label.GetTransform().SetParent(&row.GetTransform());
    row.AddComponent<Row>().nameLabel = &label;
    SceneObject& copy = Copy(row);
    auto* c = copy.GetComponent<Row>();
    // Had the hook run before the references were re-pointed, this would be empty or name the
    // original label.
    EXPECT_EQ(c->seenAtCreation.Get(), &copy.GetTransform().GetChild(0)->Owner());
}

TEST_F(CopyTest, CopyAtAPlaceAndACopyOfAComponent) {
    auto& row = SceneObject::Create("Row");
    auto& r = row.AddComponent<Row>();
    r.runs = 3;
    SceneObject& placed = Copy(row, Vector3{5, 0, 0}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(placed.GetTransform().Position(), (Vector3{5, 0, 0}));
    // Copying a component copies the object it sits on and returns the matching component there,
    // hence the different owner checked below.
    Row& copied = Copy(r);
    EXPECT_NE(&copied, &r);
    EXPECT_EQ(copied.runs, 3);
    EXPECT_NE(&copied.Owner(), &row);
}

TEST_F(CopyTest, InactiveOriginalGivesAnInactiveCopyWithoutHooks) {
    auto& row = SceneObject::Create("Row");
    auto& label = SceneObject::Create("Name");
    label.GetTransform().SetParent(&row.GetTransform());
    row.AddComponent<Row>().nameLabel = &label;
    row.SetActive(false);
    SceneObject& copy = Copy(row);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_FALSE(copy.GetComponent<Row>()->seenAtCreation);
    // The first activation runs the hook that was held back, and by then nameLabel already points
    // to the copied child.
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Row>()->seenAtCreation.Get(), &copy.GetTransform().GetChild(0)->Owner());
}

}  // namespace
}  // namespace engine::testing
