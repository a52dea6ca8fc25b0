// The registry: names, lookups, extension of registrations, duplicate names and Reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/reflect/reflect.h"
#include "tests/engine/reflect/sample_types.h"

namespace engine::reflect_test {
namespace {

// Left out of the sample registrations, so each test starts with it unregistered.
struct Ephemeral {
    int life = 1;
};
struct Heavy {
    double data[16] = {};
};
enum class Weather { Sunny };
// Attached to Thing by address in a test below: a static field need not be a member of the class.
inline int globalOvers = 0;

std::vector<std::string> NamesOf(const std::vector<const Type*>& types) {
    std::vector<std::string> names;
    for (const Type* t : types) names.push_back(t->Name());
    return names;
}

TEST_F(ReflectTest, FindsRegisteredTypesAndListsThemInOrder) {
    EXPECT_EQ(Registry::Find("Team"), &TypeOf<Team>());
    EXPECT_EQ(Registry::Find("StrikeType"), &TypeOf<Side>());
    // Side was registered as StrikeType, so its C++ name finds nothing.
    EXPECT_EQ(Registry::Find("Side"), nullptr);
    EXPECT_EQ(Registry::Find(""), nullptr);
    EXPECT_EQ(Registry::Find(typeid(Squad)), &TypeOf<Squad>());
    // Registration order. Built-ins such as Int32 can be found by name but are not listed here.
    EXPECT_EQ(NamesOf(Registry::All()), (std::vector<std::string>{"Thing", "Team", "Squad", "Bowl", "StrikeType"}));
}

TEST_F(ReflectTest, RegisteringKeepsTheDescriptorMadeBefore) {
    // Asking for a type creates its descriptor. Registering then fills in that same object, so a
    // pointer taken earlier stays good.
    const Type* bare = &TypeOf<Ephemeral>();
    EXPECT_FALSE(bare->IsRegistered());
    Reflect<Ephemeral>("Fleeting").Field("life", &Ephemeral::life);
    EXPECT_EQ(&TypeOf<Ephemeral>(), bare);
    EXPECT_EQ(bare->Name(), "Fleeting");
    EXPECT_TRUE(bare->IsRegistered());
    EXPECT_EQ(Registry::Find("Fleeting"), bare);
}

TEST_F(ReflectTest, ReflectingAgainExtendsTheTypeAndItsDerivedTypes) {
    const std::size_t before = TypeOf<Squad>().Fields().size();
    // Thing's name, id and made hold indexes 0 to 2, so the new field lands at 3 in Squad's list,
    // which is fetched again after the change.
    Reflect<Thing>("Thing").StaticField("overs", &globalOvers);
    const MemberList<Field> fields = TypeOf<Squad>().Fields();
    ASSERT_EQ(fields.size(), before + 1);
    EXPECT_EQ(fields[3].Name(), "overs");  // after Thing's own fields, before Team's
    EXPECT_EQ(&fields[3].DeclaringType(), &TypeOf<Thing>());
}

TEST_F(ReflectTest, ATypeNameBelongsToOneType) {
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { Reflect<Ephemeral>("Team"); }), "Type name Team is already registered");
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { ReflectEnum<Weather>("Team"); }), "Type name Team is already registered");
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { Reflect<Ephemeral>("Int32"); }), "Type name Int32 is already registered");
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { Reflect<Team>("Side"); }),
              "Type name Team is already registered (cannot register it again as Side)");
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { Reflect<Ephemeral>(""); }), "Type name must not be empty");
    // The refused registrations leave Ephemeral unregistered and Team under its old name.
    EXPECT_FALSE(TypeOf<Ephemeral>().IsRegistered());
    EXPECT_EQ(TypeOf<Team>().Name(), "Team");
}

TEST_F(ReflectTest, ResetForgetsRegistrationsAndDescriptors) {
    Reflect<Ephemeral>("Fleeting");
    const Type* before = &TypeOf<Ephemeral>();
    const std::uint64_t generation = Registry::Generation();
    // Its destructor runs at the end of the test, when the descriptors from before the reset are
    // no longer current.
    Value survivor(Heavy{});  // made before the reset, destroyed after it

    Registry::Reset();

    EXPECT_NE(Registry::Generation(), generation);
    EXPECT_EQ(Registry::Find("Fleeting"), nullptr);
    EXPECT_EQ(Registry::Find("Team"), nullptr);
    EXPECT_TRUE(Registry::All().empty());
    // Descriptor pointers do not carry over a reset; before is compared here as an address and not
    // followed.
    EXPECT_NE(&TypeOf<Ephemeral>(), before);
    EXPECT_FALSE(TypeOf<Ephemeral>().IsRegistered());
    EXPECT_EQ(TypeOf<Ephemeral>().Name(), "Ephemeral");
    // Team can still be described, but as an unregistered type without members.
    EXPECT_EQ(TypeOf<Team>().Fields().size(), 0u);
    EXPECT_EQ(Registry::Find("Int32"), &TypeOf<int>());  // the built-ins come back

    // The same name can now go to another type.
    Reflect<Heavy>("Fleeting");
    EXPECT_EQ(Registry::Find("Fleeting"), &TypeOf<Heavy>());
}

// These two run in order: a registration made in one test is gone in the next.
TEST_F(ReflectTest, ARegistrationIsVisibleInItsOwnTest) {
    Reflect<Ephemeral>("Passing");
    EXPECT_NE(Registry::Find("Passing"), nullptr);
}

// Relies on the fixture resetting the registry around each test. Run by itself it also passes, but
// then says nothing about clean-up between tests.
TEST_F(ReflectTest, ARegistrationFromAnEarlierTestIsGone) {
    EXPECT_EQ(Registry::Find("Passing"), nullptr);
    EXPECT_FALSE(TypeOf<Ephemeral>().IsRegistered());
}

}  // namespace
}  // namespace engine::reflect_test
