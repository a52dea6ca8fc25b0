/*
 * Checks small helpers for sequences, strings, numbers, vectors, colours and components by
 * comparing each answer with a worked value. Empty, out-of-range and unmatched input stands beside
 * the ordinary cases. The component tests run on the engine fixture, which registers Marker so
 * that it can be added to objects, looked up and copied. Some of them also read the fixture's log
 * to tell a refused copy from a successful one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utility_extensions.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "support/engine_fixture.h"

namespace UE = velmora::UtilityExtensions;
using engine::Vector3;

namespace {

TEST(SequenceHelpers, RandomElementOfEmptySequenceIsDefault) {
    EXPECT_EQ(UE::RandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(UE::RandomElement(std::vector<std::string>{}), "");
    EXPECT_EQ(UE::RandomElement(std::vector<engine::SceneObject*>{}), nullptr);
}

TEST(SequenceHelpers, RandomElementReachesEveryElement) {
    engine::Random::Seed(7);
    // Each drawn value is also its index in seen. An even pick averages 100 per slot over 400
    // draws, so the bound of 50 leaves room for chance and still fails a picker that skips an
    // element.
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 400; ++i) ++seen[UE::RandomElement(std::vector<int>{0, 1, 2, 3})];
    for (int n : seen) EXPECT_GT(n, 50);
}

TEST(SequenceHelpers, IsValidIndexFor) {
    std::vector<int> none, one{1};
    EXPECT_FALSE(UE::IsValidIndexFor(0, none));
    EXPECT_FALSE(UE::IsValidIndexFor(-1, one));
    EXPECT_TRUE(UE::IsValidIndexFor(0, one));
    EXPECT_FALSE(UE::IsValidIndexFor(1, one));
    // The cast picks the pointer form, where a null sequence has no valid index.
    EXPECT_FALSE(UE::IsValidIndexFor(0, static_cast<const std::vector<int>*>(nullptr)));
}

TEST(SequenceHelpers, WithoutRemovesOneMatchPerEntry) {
    // Each entry cancels one match from the front: the first 2 goes and {5, 2} remains. Entries
    // beyond the matches are ignored, so three 2s against two leave {5}.
    EXPECT_EQ(UE::Without(std::vector<int>{2, 5, 2}, {2}), (std::vector<int>{5, 2}));
    EXPECT_EQ(UE::Without(std::vector<int>{2, 5, 2}, {2, 2, 2}), (std::vector<int>{5}));
    std::vector<int> input{1, 2};
    EXPECT_EQ(UE::Without(input, {9}), input);
    EXPECT_EQ(input, (std::vector<int>{1, 2}));
}

TEST(StringHelpers, WithoutRemovesFirstOccurrence) {
    EXPECT_EQ(UE::Without("#Blue", "#"), "Blue");
    EXPECT_EQ(UE::Without("a#b#c", "#"), "ab#c");
    EXPECT_EQ(UE::Without("Blue", "#"), "Blue");
    EXPECT_EQ(UE::Without("Skill-80", "Skill-"), "80");
}

TEST(NumberHelpers, BetweenInclusive) {
    // The bounds may come in either order: 5 lies between 9 and 5, and both ends count.
    EXPECT_TRUE(UE::BetweenInclusive(5, 9, 5));
    EXPECT_TRUE(UE::BetweenInclusive(7, 5, 9));
    EXPECT_FALSE(UE::BetweenInclusive(10, 5, 9));
    EXPECT_TRUE(UE::BetweenInclusive(0.3f, 0.5f, 0.3f));
    EXPECT_TRUE(UE::BetweenInclusive(0.1f + 0.2f, 0.0f, 0.3f));  // end accepted when nearly equal
    EXPECT_FALSE(UE::BetweenInclusive(0.31f, 0.0f, 0.3f));
    EXPECT_FALSE(UE::BetweenInclusive(-0.01f, 0.5f, 0.0f));
}

TEST(VectorAndColourHelpers, WithAndDesaturated) {
    EXPECT_EQ(UE::WithY(engine::Vector2(1, 2), 5), engine::Vector2(1, 5));
    EXPECT_EQ(UE::WithX(engine::Vector2(1, 2), 5), engine::Vector2(5, 2));
    engine::Color d = UE::Desaturated(engine::Color(0, 0, 0, 0.5f), 2);
    // Black rises equally to 0.75 per channel while alpha keeps its 0.5. Zero and negative
    // amounts, below, return the colour as given.
    EXPECT_FLOAT_EQ(d.r, 0.75f);
    EXPECT_FLOAT_EQ(d.g, 0.75f);
    EXPECT_FLOAT_EQ(d.b, 0.75f);
    EXPECT_FLOAT_EQ(d.a, 0.5f);
    engine::Color c(0.2f, 0.4f, 0.6f, 1);
    EXPECT_EQ(UE::Desaturated(c, 0), c);
    EXPECT_EQ(UE::Desaturated(c, -3), c);
}

struct Marker : engine::Script {
    int value = 0;
};

class ComponentHelpers : public engine::testing::EngineTest {
    void RegisterTypes() override {
        engine::ReflectComponent<Marker>("Marker").Base<engine::Script>().Field("value", &Marker::value);
    }
};

TEST_F(ComponentHelpers, GetOrAddComponentAddsOnce) {
    auto& object = engine::SceneObject::Create("Holder");
    Marker& first = UE::GetOrAddComponent<Marker>(object.GetTransform());
    Marker& second = UE::GetOrAddComponent<Marker>(object.GetTransform());
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(object.GetComponents<Marker>().size(), 1u);
    // A null component throws here, whereas Instantiate logs and returns null.
    EXPECT_THROW(UE::GetOrAddComponent<Marker>(static_cast<engine::Component*>(nullptr)), engine::NullReference);
}

TEST_F(ComponentHelpers, InstantiateCopiesObjectsAndComponents) {
    auto& object = engine::SceneObject::Create("Row");
    object.AddComponent<Marker>().value = 4;
    engine::SceneObject* copy = UE::Instantiate(&object, Vector3(1, 2, 3));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &object);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(1, 2, 3));
    // Copying through a component yields the matching component on another owner. A value of 4
    // instead of the default 0 shows that field values travel too.
    Marker* marker = UE::Instantiate(object.GetComponent<Marker>());
    ASSERT_NE(marker, nullptr);
    EXPECT_NE(&marker->Owner(), &object);
    EXPECT_EQ(marker->value, 4);
}

TEST_F(ComponentHelpers, InstantiateThroughAGeneralTypeLooksAtTheObject) {
    auto& object = engine::SceneObject::Create("Card");
    object.AddComponent<Marker>().value = 7;
    // The static type is just Object, so the helper has to find out at run time whether it was
    // given a scene object or a component.
    const engine::Object* asObject = &object;
    auto* copy = dynamic_cast<engine::SceneObject*>(UE::Instantiate(asObject));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &object);
    const engine::Object* marker = object.GetComponent<Marker>();
    auto* markerCopy = dynamic_cast<Marker*>(UE::Instantiate(marker));
    ASSERT_NE(markerCopy, nullptr);
    EXPECT_EQ(markerCopy->value, 7);
    EXPECT_FALSE(log.Contains("Cannot instantiate"));
}

TEST_F(ComponentHelpers, InstantiateOfNothingLogsAndAnswersEmpty) {
    EXPECT_EQ(UE::Instantiate(static_cast<engine::SceneObject*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains("Cannot instaniate 'null'!"));
    auto& material = engine::World::Current().CreateAsset<engine::Material>("Paint");
    EXPECT_EQ(UE::Instantiate(&material), nullptr);
    EXPECT_TRUE(log.Contains("Cannot instantiate an object of type Material"));
}

}  // namespace
