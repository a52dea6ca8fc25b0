// Fields, properties and methods: listing, lookup, access by name through base objects,
// invocation with conversions, overrides and annotations.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/reflect/reflect.h"
#include "tests/engine/reflect/sample_types.h"

namespace engine::reflect_test {
namespace {

// The static unit outlives a registry reset, so the property test leaves it at "km" for whatever
// runs later in the process.
struct Gauge {
    int level = 1;
    inline static std::string unit = "m";
    static std::string Unit() { return unit; }
    static void SetUnit(std::string_view u) { unit = std::string(u); }
};

struct Counter {
    int total = 0;
    static int Twice(int v) { return 2 * v; }
};

// Two overloads that differ in their parameter, so &Speaker::Say is ambiguous until a cast picks
// one.
struct Speaker {
    std::string Say(int) const { return "number"; }
    std::string Say(std::string) const { return "text"; }
};

// C++ name lookup hides both Speaker overloads behind this Say(int). The reflected methods hide by
// signature instead, so Speaker's Say(String) stays reachable through Shouter's type.
struct Shouter : Speaker {
    std::string Say(int) const { return "NUMBER"; }
};

std::vector<std::string> NamesOf(const MemberList<Field>& fields) {
    std::vector<std::string> names;
    for (const Field& f : fields) names.push_back(f.Name());
    return names;
}

// Prefixes the declaring type, as in "Team.Describe()", because a signature alone would not show
// which class of the hierarchy supplied the method.
std::vector<std::string> SignaturesOf(const MemberList<Method>& methods) {
    std::vector<std::string> names;
    for (const Method& m : methods) names.push_back(m.DeclaringType().Name() + "." + m.Signature());
    return names;
}

TEST_F(ReflectTest, FieldsListBaseFieldsFirstInDeclarationOrder) {
    // Thing's name, id and made come first, then Team's six fields, then extra. The private
    // secret_ is listed too, since Fields() is called without a filter.
    EXPECT_EQ(NamesOf(TypeOf<Squad>().Fields()),
              (std::vector<std::string>{"name", "id", "made", "count", "rating", "limit", "scores", "secret_",
                                        "instances", "extra"}));
    EXPECT_EQ(NamesOf(TypeOf<Squad>().OwnFields()), (std::vector<std::string>{"extra"}));

    const Field* count = TypeOf<Squad>().FindField("count");
    ASSERT_NE(count, nullptr);
    // Descriptors are compared by address, since a C++ type keeps one Type object until the
    // registry is reset. A field found through Squad still reports Team, the class that declared
    // it.
    EXPECT_EQ(&count->DeclaringType(), &TypeOf<Team>());
    EXPECT_EQ(&count->FieldType(), &TypeOf<int>());
    EXPECT_EQ(&TypeOf<Team>().FindField("scores")->FieldType(), &TypeOf<std::vector<int>>());
    EXPECT_EQ(TypeOf<Squad>().FindField("missing"), nullptr);
}

TEST_F(ReflectTest, FieldFlagsAndFilteredLookups) {
    const Type& team = TypeOf<Team>();
    // Without a filter the lookup also finds non-public fields; passing a filter, even a default
    // one, is what hides secret_.
    const Field* secret = team.FindField("secret_");
    ASSERT_NE(secret, nullptr);
    EXPECT_FALSE(secret->IsPublic());
    EXPECT_TRUE(team.FindField("instances")->IsStatic());
    EXPECT_TRUE(team.FindField("limit")->IsReadOnly());

    EXPECT_EQ(team.FindField("secret_", MemberFilter{}), nullptr);  // public only by default
    EXPECT_EQ(team.FindField("secret_", MemberFilter{.nonPublic = true}), secret);
    // instances is static and count is per object, so turning off the matching switch hides them.
    EXPECT_EQ(team.FindField("instances", MemberFilter{.staticMembers = false}), nullptr);
    EXPECT_EQ(team.FindField("count", MemberFilter{.instance = false}), nullptr);
    EXPECT_NE(team.FindField("name", MemberFilter{}), nullptr);  // inherited
}

TEST_F(ReflectTest, FieldsAreSetAndReadByNameThroughABaseObject) {
    Squad squad;
    // The accessors take an object pointer plus the type that pointer was declared with, and the
    // two must agree. Thing lies past Tagged inside Team, so the address in thing is not that of
    // squad, and the type is what lets the accessor find the right part of the object.
    Thing* thing = &squad;
    const Type& thingType = TypeOf<Thing>();
    const Type* runtime = RuntimeTypeOf(*thing);

    // A field of the derived class, reached from the base object.
    const Field* count = runtime->FindField("count");
    count->Set(thing, thingType, Value(12));
    EXPECT_EQ(squad.count, 12);
    EXPECT_EQ(count->Get(thing, thingType).As<int>(), 12);

    // A field of the base, reached from the derived object.
    const Field* name = TypeOf<Squad>().FindField("name");
    name->Set(&squad, TypeOf<Squad>(), Value("Kent"));
    EXPECT_EQ(squad.name, "Kent");
    EXPECT_EQ(name->Get(thing, thingType).As<std::string>(), "Kent");

    // Non-public access affects filtered lookup, not use: once found, secret_ can be read like a
    // public field.
    const Field* secret = TypeOf<Team>().FindField("secret_");
    EXPECT_EQ(secret->Get(thing, thingType).As<std::string>(), "hidden");
    // Address takes no type argument, so the caller first converts the pointer to Team, the
    // declaring class.
    EXPECT_EQ(count->Address(static_cast<Team*>(&squad)), static_cast<void*>(&squad.count));
}

TEST_F(ReflectTest, FieldAccessErrorsNameTheFieldAndTypes) {
    Team team;
    Bowl bowl;
    const Field* count = TypeOf<Team>().FindField("count");
    // Field assignment does not narrow: a Single is refused for an Int32 field, whereas a method
    // argument of 3.9 is cut to 3 for an Int32 parameter.
    EXPECT_EQ(ErrorOf<InvalidCast>([&] { count->Set(&team, TypeOf<Team>(), Value(1.5f)); }),
              "Cannot assign Single to field count of type Int32");
    EXPECT_EQ(ErrorOf<InvalidCast>([&] { count->Set(&team, TypeOf<Team>(), Value()); }),
              "Cannot assign an empty value to field count of type Int32");
    EXPECT_EQ(ErrorOf<InvalidCast>([&] { count->Get(&bowl, TypeOf<Bowl>()); }),
              "Cannot access field count of Team on an object of type Bowl");
    EXPECT_EQ(ErrorOf<NullReference>([&] { count->Get(nullptr, TypeOf<Team>()); }),
              "Cannot access field count of Team on a null object");
    EXPECT_EQ(ErrorOf<InvalidOperation>([&] { TypeOf<Team>().FindField("limit")->Set(&team, TypeOf<Team>(), Value(3)); }),
              "Field limit of Team is read-only");
    // The refused assignments leave the field at its starting value.
    EXPECT_EQ(team.count, 0);
}

TEST_F(ReflectTest, StaticFieldsIgnoreTheObject) {
    Team::instances = 4;
    const Field* instances = TypeOf<Team>().FindField("instances");
    EXPECT_EQ(instances->Get(nullptr, TypeOf<Team>()).As<int>(), 4);
    instances->Set(nullptr, TypeOf<Team>(), Value(5));
    EXPECT_EQ(Team::instances, 5);
    EXPECT_EQ(instances->Address(nullptr), static_cast<void*>(&Team::instances));
    // Resetting the registry does not touch this C++ static, so the test puts back 0 itself.
    Team::instances = 0;
}

TEST_F(ReflectTest, PropertiesPreferTheMostDerivedDeclaration) {
    Team team;
    Thing* thing = &team;
    const Property* health = TypeOf<Team>().FindProperty("Health");
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(&health->DeclaringType(), &TypeOf<Team>());
    EXPECT_FALSE(health->CanWrite());
    // Health is not virtual. The property found on Team calls Team::Health, which doubles the
    // stored 100 to 200, even though the object is passed as a Thing.
    EXPECT_EQ(health->Get(thing, TypeOf<Thing>()).As<int>(), 200);

    std::vector<std::string> names;
    for (const Property& p : TypeOf<Team>().Properties()) names.push_back(p.DeclaringType().Name() + "." + p.Name());
    // Thing's Health is left out because Team declares a property of the same name.
    EXPECT_EQ(names, (std::vector<std::string>{"Team.Strength", "Team.Health"}));

    const Property* baseHealth = TypeOf<Thing>().FindProperty("Health");
    // The base descriptor keeps its setter, so hiding is a matter of lookup and not of access. It
    // writes 30 to the Thing part, which Team's own getter would report as 60.
    baseHealth->Set(thing, TypeOf<Thing>(), Value(30));
    EXPECT_EQ(team.Thing::Health(), 30);
    EXPECT_EQ(ErrorOf<InvalidOperation>([&] { health->Set(&team, TypeOf<Team>(), Value(1)); }),
              "Property Health of Team is read-only");
}

TEST_F(ReflectTest, PropertiesAcceptMemberFunctionsLambdasAndStaticFunctions) {
    // An accessor that takes a Gauge needs an object; the functions given for Unit take none,
    // which makes that property static. Doubled returns a const int&, yet its property type is
    // plain int.
    Reflect<Gauge>("Gauge")
        .Property("Level", [](const Gauge& g) { return g.level; }, [](Gauge& g, int v) { g.level = v; })
        .Property("Unit", &Gauge::Unit, &Gauge::SetUnit)
        .Property("Doubled", [](const Gauge& g) -> const int& { return g.level; });
    const Type& type = TypeOf<Gauge>();
    Gauge gauge;

    const Property* level = type.FindProperty("Level");
    level->Set(&gauge, type, Value(6));
    EXPECT_EQ(gauge.level, 6);
    EXPECT_EQ(level->Get(&gauge, type).As<int>(), 6);
    // Refused although 2.0 would fit exactly: a property of type Int32 does not accept a Double.
    EXPECT_EQ(ErrorOf<InvalidCast>([&] { level->Set(&gauge, type, Value(2.0)); }),
              "Cannot assign Double to property Level of type Int32");

    const Property* unit = type.FindProperty("Unit");
    EXPECT_TRUE(unit->IsStatic());
    EXPECT_EQ(&unit->PropertyType(), &TypeOf<std::string>());
    // The getter returns std::string while the setter takes a std::string_view; a String value
    // serves both. The object is null because a static property has none.
    unit->Set(nullptr, type, Value("km"));
    EXPECT_EQ(unit->Get(nullptr, type).As<std::string>(), "km");
    EXPECT_EQ(&type.FindProperty("Doubled")->PropertyType(), &TypeOf<int>());
}

TEST_F(ReflectTest, MethodsInvokeWithZeroOneOrTwoArguments) {
    Team team;
    const Type& type = TypeOf<Team>();
    team.id = 8;
    EXPECT_EQ(type.FindMethod("Id")->Invoke(&team, type).As<int>(), 8);
    // count starts at 0, so growing by 3 both stores and returns 3.
    EXPECT_EQ(type.FindMethod("Grow")->Invoke(&team, type, {Value(3)}).As<int>(), 3);
    EXPECT_EQ(team.count, 3);

    const Method* scale = type.FindMethod("Scale");
    EXPECT_EQ(&scale->ReturnType(), &TypeOf<float>());
    EXPECT_EQ(scale->ParameterTypes(), (std::vector<const Type*>{&TypeOf<float>(), &TypeOf<int>()}));
    EXPECT_EQ(scale->Signature(), "Scale(Single, Int32)");
    // rating is 1.5, so the result is 1.5 * 2 * 2 = 6. The converted call below gives 1.5 * 2 * 3
    // = 9, which shows that 3.9 is cut to 3; rounding to 4 would give 12.
    EXPECT_FLOAT_EQ(scale->Invoke(&team, type, {Value(2.0f), Value(2)}).As<float>(), 6.0f);

    // Converted: Int32 to Single, Double to Int32, and a String to a string_view parameter.
    EXPECT_FLOAT_EQ(scale->Invoke(&team, type, {Value(2), Value(3.9)}).As<float>(), 9.0f);
    EXPECT_EQ(type.FindMethod("Greet")->Invoke(&team, type, {Value("you")}).As<std::string>(), "hello you");

    // Arguments can also come in a vector built at run time. count is 3 by now, so Grow(1) returns
    // 4.
    const std::vector<Value> args{Value(1)};
    EXPECT_EQ(type.FindMethod("Grow")->Invoke(&team, type, args).As<int>(), 4);
}

TEST_F(ReflectTest, MethodArgumentErrorsNameTheMethodAndTypes) {
    Team team;
    const Type& type = TypeOf<Team>();
    const Method* scale = type.FindMethod("Scale");
    EXPECT_EQ(ErrorOf<InvalidOperation>([&] { scale->Invoke(&team, type, {Value(1.0f)}); }),
              "Method Scale takes 2 argument(s), got 1");
    // Positions in the messages count from 1, so "two" is argument 2.
    EXPECT_EQ(ErrorOf<InvalidCast>([&] { scale->Invoke(&team, type, {Value(1.0f), Value("two")}); }),
              "Argument 2 of method Scale must be Int32, got String");
    EXPECT_EQ(ErrorOf<InvalidCast>([&] { scale->Invoke(&team, type, {Value(), Value(1)}); }),
              "Argument 1 of method Scale must be Single, got an empty value");
    // Conversion from Double depends on the range: 3.9 is accepted for an Int32 parameter, but
    // 1e12 lies far above the Int32 maximum of 2147483647.
    EXPECT_EQ(ErrorOf<InvalidCast>([&] { type.FindMethod("Grow")->Invoke(&team, type, {Value(1e12)}); }),
              "Argument 1 of method Grow must be Int32, got Double");
    EXPECT_EQ(ErrorOf<NullReference>([&] { scale->Invoke(nullptr, type, {Value(1.0f), Value(1)}); }),
              "Cannot call method Scale of Team on a null object");
    Bowl bowl;
    EXPECT_EQ(ErrorOf<InvalidCast>([&] { scale->Invoke(&bowl, TypeOf<Bowl>(), {Value(1.0f), Value(1)}); }),
              "Cannot call method Scale of Team on an object of type Bowl");
    // What the callee throws leaves Invoke as a std::runtime_error with its message unchanged.
    EXPECT_EQ(ErrorOf<std::runtime_error>([&] { type.FindMethod("Fail")->Invoke(&team, type); }), "the callee failed");
    EXPECT_EQ(type.FindMethod("Describe")->Invoke(&team, type, {}).As<std::string>(), "team thing");
}

TEST_F(ReflectTest, MethodsFromLambdasAndStaticFunctions) {
    // Method treats a leading Counter parameter as the object, while StaticMethod keeps it as an
    // ordinary argument. Static() applies to the method just added, here Sum, whose lambda takes
    // no Counter.
    Reflect<Counter>("Counter")
        .Method("Add", [](Counter& c, int by) { c.total += by; })
        .Method("Twice", &Counter::Twice)
        .Method("Sum", [](int a, int b) { return a + b; })
        .Static()
        .StaticMethod("Peek", [](const Counter& c) { return c.total; })
        .Method("Echo", [](const Counter&, const Value& v) { return v; })
        .Method("Join", [](Counter& c, int a, float b, const std::string& s, bool d) {
            c.total = a;
            return std::to_string(a) + "/" + Value(b).ToString() + "/" + s + "/" + Value(d).ToString();
        });
    const Type& type = TypeOf<Counter>();
    Counter counter;

    const Method* add = type.FindMethod("Add");
    EXPECT_FALSE(add->IsStatic());
    EXPECT_EQ(&add->ReturnType(), &TypeOf<void>());
    // A void method still returns a Value, but an empty one.
    EXPECT_TRUE(add->Invoke(&counter, type, {Value(5)}).IsEmpty());
    EXPECT_EQ(counter.total, 5);

    EXPECT_TRUE(type.FindMethod("Twice")->IsStatic());
    EXPECT_EQ(type.FindMethod("Twice")->Invoke(nullptr, type, {Value(4)}).As<int>(), 8);
    EXPECT_EQ(type.FindMethod("Sum")->Invoke(nullptr, type, {Value(2), Value(3)}).As<int>(), 5);
    const Method* peek = type.FindMethod("Peek");
    EXPECT_TRUE(peek->IsStatic());
    // Peek's Counter shows up as a parameter, so the object goes into the argument list and the
    // object pointer is null. The expected 5 is the total left by the Add call above.
    EXPECT_EQ(peek->ParameterTypes(), (std::vector<const Type*>{&TypeOf<Counter>()}));
    EXPECT_EQ(peek->Invoke(nullptr, type, {Value(counter)}).As<int>(), 5);

    // A Value parameter takes any argument as it is.
    const Method* echo = type.FindMethod("Echo");
    EXPECT_EQ(echo->Invoke(&counter, type, {Value("text")}).As<std::string>(), "text");
    // An empty value is accepted here, whereas a parameter of a definite type, such as Scale's
    // Single, refuses it.
    EXPECT_TRUE(echo->Invoke(&counter, type, {Value()}).IsEmpty());

    // Int64 7 is converted to int, Int32 2 to float, which prints as "2" without decimals, and
    // true prints as "True".
    const Value joined =
        type.FindMethod("Join")->Invoke(&counter, type, {Value(std::int64_t{7}), Value(2), Value("s"), Value(true)});
    EXPECT_EQ(joined.As<std::string>(), "7/2/s/True");
    EXPECT_EQ(counter.total, 7);

    // Bump's lambda needs a Counter to work on, and a static call has no object to give it, so
    // Static() throws.
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { Reflect<Counter>("Counter").Method("Bump", [](Counter&) {}).Static(); }),
              "Method Bump of Counter takes an instance and cannot be static");
}

TEST_F(ReflectTest, OverridesHideTheBaseMethodAndKeepOverloads) {
    EXPECT_EQ(SignaturesOf(TypeOf<Thing>().Methods()),
              (std::vector<std::string>{"Thing.Grow(Int32)", "Thing.Id()", "Thing.Describe()"}));
    // Hiding works by signature: Squad.Grow(Int32) displaces the Grow of both Thing and Team and
    // is listed at the end, with Squad's own methods. Team.Describe displaces Thing.Describe, and
    // Id stays because no derived class redeclares it.
    EXPECT_EQ(SignaturesOf(TypeOf<Squad>().Methods()),
              (std::vector<std::string>{"Thing.Id()", "Team.Describe()", "Team.Scale(Single, Int32)",
                                        "Team.Greet(String)", "Team.Fail()", "Squad.Grow(Int32)"}));

    EXPECT_TRUE(TypeOf<Thing>().FindMethod("Grow")->IsAbstract());
    EXPECT_FALSE(TypeOf<Squad>().FindMethod("Grow")->IsAbstract());
    EXPECT_EQ(&TypeOf<Squad>().FindMethod("Grow")->DeclaringType(), &TypeOf<Squad>());

    // The abstract base method still dispatches to the object's override.
    Squad squad;
    Thing* thing = &squad;
    // Squad::Grow adds twice its argument to extra, so 2 gives 0 + 2 * 2 = 4. Team::Grow would
    // have returned 2.
    EXPECT_EQ(TypeOf<Thing>().FindMethod("Grow")->Invoke(thing, TypeOf<Thing>(), {Value(2)}).As<int>(), 4);

    Reflect<Speaker>("Speaker")
        .Method("Say", static_cast<std::string (Speaker::*)(int) const>(&Speaker::Say))
        .Method("Say", static_cast<std::string (Speaker::*)(std::string) const>(&Speaker::Say));
    Reflect<Shouter>("Shouter").Base<Speaker>().Method("Say", &Shouter::Say);
    // The derived class's overload comes first, then the base overload it does not hide;
    // Speaker.Say(Int32) is missing because Shouter declares the same signature.
    const std::vector<const Method*> says = TypeOf<Shouter>().FindMethods("Say");
    ASSERT_EQ(says.size(), 2u);
    EXPECT_EQ(says[0]->DeclaringType().Name() + "." + says[0]->Signature(), "Shouter.Say(Int32)");
    EXPECT_EQ(says[1]->DeclaringType().Name() + "." + says[1]->Signature(), "Speaker.Say(String)");
    // Overloads may share a name, but a second method with the same signature on the same type is
    // refused.
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { Reflect<Shouter>("Shouter").Method("Say", &Shouter::Say); }),
              "Type Shouter already has a method Say(Int32)");
}

TEST_F(ReflectTest, AnnotationsAttachToTheLastMemberOrTheType) {
    // An annotation goes to whatever was described just before it. "a side" came before any member
    // of Team and belongs to the type, while "runs" followed count; rating, the next field, gets
    // none.
    const Type& team = TypeOf<Team>();
    const Field* count = team.FindField("count");
    ASSERT_NE(count->Annotation<Tooltip>(), nullptr);
    EXPECT_EQ(count->Annotation<Tooltip>()->text, "runs");
    EXPECT_FALSE(count->Has<ReadOnlyMark>());
    EXPECT_TRUE(team.FindField("limit")->Has<ReadOnlyMark>());
    EXPECT_EQ(team.FindField("rating")->Annotations().size(), 0u);

    // The last member is counted from the current Reflect call: Bowl already has the field overs,
    // yet the mark given before the method Overs goes to the type.
    Reflect<Bowl>("Bowl").Annotate(SerializableMark{}).Method("Overs", [](const Bowl& b) { return b.overs; }).Annotate(
        Tooltip{"six balls"});
    EXPECT_TRUE(TypeOf<Bowl>().Has<SerializableMark>());
    EXPECT_EQ(TypeOf<Bowl>().FindMethod("Overs")->Annotation<Tooltip>()->text, "six balls");
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { Reflect<Bowl>("Bowl").Field("balls", &Bowl::overs).Abstract(); }),
              "Abstract() applies to a method or to the type, but the last member of Bowl is balls");
}

TEST_F(ReflectTest, MemberNamesAreUniqueWithinAType) {
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { Reflect<Team>("Team").Field("count", &Team::rating); }),
              "Type Team already has a member named count");
    // Fields and properties share one set of names within a type, so a property cannot reuse a
    // field's name.
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { Reflect<Team>("Team").Property("count", &Team::Strength); }),
              "Type Team already has a member named count");
    Reflect<Squad>("Squad").Field("count", &Squad::extra);  // hiding a base field is allowed
    EXPECT_EQ(&TypeOf<Squad>().FindField("count")->DeclaringType(), &TypeOf<Squad>());
}

}  // namespace
}  // namespace engine::reflect_test
