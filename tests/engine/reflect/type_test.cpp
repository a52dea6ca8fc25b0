// Type descriptors: names, kinds, categories, lifetime and container operations, references,
// handles, enums, creation, runtime types and the class structure.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/errors.h"
#include "engine/reflect/reflect.h"
#include "tests/engine/reflect/sample_types.h"

namespace engine::reflect_test {
namespace {

struct Unlisted {};
template<class T>
struct Holder {
    T held;
};
// Must stay out of the sample registrations: its test needs the name before and after registering.
struct Late {};
enum class Mood : std::uint16_t { Calm, Angry };
// The enums here differ in underlying type, and Legacy is unscoped, so that the numeric category
// is seen to follow the underlying type and not the style of enum.
enum class Wide : std::uint64_t { Big = 1 };
enum Legacy : short { LegacyA };
// The unique_ptr member removes the copy operations, which makes CanCopy() false.
struct MoveOnly {
    std::unique_ptr<int> p;
};
// Declaring a constructor with a parameter removes the default one, so nothing that has to make a
// NoDefault from scratch can work: Construct, Resize on its vector, CreateShared and New.
struct NoDefault {
    explicit NoDefault(int v) : v(v) {}
    int v;
};
// An ordinary class that C++ could create; its test makes it abstract through registration alone.
struct Marker {
    int x = 0;
};
// Derived from a registered class but never described.
class Unseen : public Team {};

// An id-based reference to an object owned elsewhere, described as a Handle.
template<class X>
struct FakeRef {
    std::uint64_t id = 0;
};

}  // namespace
}  // namespace engine::reflect_test

// A specialisation has to stand in a namespace that encloses engine::TypeTraits, so the test
// namespaces are closed for it and opened again afterwards. It must also come before the first use
// of TypeOf with a FakeRef, or the general template would already have been chosen.
template<class X>
struct engine::TypeTraits<engine::reflect_test::FakeRef<X>> {
    // The kind marks the type as a handle, and Element names the type it refers to. GetId and
    // SetId are what HandleGetId and HandleSetId depend on to reach the id.
    static constexpr TypeKind kind = TypeKind::Handle;
    using Element = X;
    static std::uint64_t GetId(const reflect_test::FakeRef<X>& ref) { return ref.id; }
    static void SetId(reflect_test::FakeRef<X>& ref, std::uint64_t id) { ref.id = id; }
};

namespace engine::reflect_test {
namespace {

TEST_F(ReflectTest, BuiltinsHaveTheirNamesKindsAndCategories) {
    struct Case {
        const Type* type;
        std::string name;
        TypeKind kind;
        NumericCategory numeric;
        bool primitive;
    };
    const Case cases[] = {
        {&TypeOf<bool>(), "Boolean", TypeKind::Bool, NumericCategory::None, true},
        {&TypeOf<char>(), "Char", TypeKind::Char, NumericCategory::None, true},
        {&TypeOf<std::int8_t>(), "SByte", TypeKind::Integer, NumericCategory::SByte, true},
        {&TypeOf<std::uint8_t>(), "Byte", TypeKind::Integer, NumericCategory::Byte, true},
        {&TypeOf<std::int16_t>(), "Int16", TypeKind::Integer, NumericCategory::Int16, true},
        {&TypeOf<std::uint16_t>(), "UInt16", TypeKind::Integer, NumericCategory::UInt16, true},
        {&TypeOf<std::int32_t>(), "Int32", TypeKind::Integer, NumericCategory::Int32, true},
        {&TypeOf<std::uint32_t>(), "UInt32", TypeKind::Integer, NumericCategory::UInt32, true},
        {&TypeOf<std::int64_t>(), "Int64", TypeKind::Integer, NumericCategory::Int64, true},
        {&TypeOf<std::uint64_t>(), "UInt64", TypeKind::Integer, NumericCategory::UInt64, true},
        {&TypeOf<float>(), "Single", TypeKind::Float, NumericCategory::Single, true},
        {&TypeOf<double>(), "Double", TypeKind::Float, NumericCategory::Double, true},
        {&TypeOf<std::string>(), "String", TypeKind::String, NumericCategory::None, false},
        {&TypeOf<void>(), "Void", TypeKind::Void, NumericCategory::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->Name(), c.name);
        EXPECT_EQ(c.type->Kind(), c.kind);
        EXPECT_EQ(c.type->Numeric(), c.numeric);
        EXPECT_EQ(c.type->IsPrimitive(), c.primitive);
        // Built-ins count as registered without any Reflect call in the test.
        EXPECT_TRUE(c.type->IsRegistered());
        EXPECT_EQ(Registry::Find(c.name), c.type);
    }
    // References, const and volatile are dropped, so these spellings share one descriptor.
    EXPECT_EQ(&TypeOf<const int&>(), &TypeOf<int>());
    EXPECT_EQ(&TypeOf<volatile std::string>(), &TypeOf<std::string>());
}

TEST_F(ReflectTest, ContainersAreNamedAfterTheirElements) {
    struct Case {
        const Type* type;
        std::string name;
        TypeKind kind;
        const Type* element;
        const Type* key;
    };
    // For a map, the element is the mapped value and the key is reported separately; the other
    // kinds have no key. Names are built from registered names, which is why Side appears as
    // StrikeType.
    const Case cases[] = {
        {&TypeOf<std::vector<int>>(), "Int32[]", TypeKind::Array, &TypeOf<int>(), nullptr},
        {&TypeOf<List<std::string>>(), "List<String>", TypeKind::List, &TypeOf<std::string>(), nullptr},
        {&TypeOf<std::map<std::string, double>>(), "Dictionary<String,Double>", TypeKind::Map, &TypeOf<double>(),
         &TypeOf<std::string>()},
        {&TypeOf<std::optional<float>>(), "Nullable<Single>", TypeKind::Optional, &TypeOf<float>(), nullptr},
        {&TypeOf<std::shared_ptr<Team>>(), "Team", TypeKind::Pointer, &TypeOf<Team>(), nullptr},
        {&TypeOf<std::vector<List<Side>>>(), "List<StrikeType>[]", TypeKind::Array, &TypeOf<List<Side>>(), nullptr},
        {&TypeOf<std::map<int, std::vector<Team>>>(), "Dictionary<Int32,Team[]>", TypeKind::Map,
         &TypeOf<std::vector<Team>>(), &TypeOf<int>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->Name(), c.name);
        EXPECT_EQ(c.type->Kind(), c.kind);
        EXPECT_EQ(c.type->ElementType(), c.element);
        EXPECT_EQ(c.type->KeyType(), c.key);
        EXPECT_FALSE(c.type->IsRegistered());
        // Compared with the type and not with null, because a shared_ptr<Team> is named "Team" and
        // that name does find something: the class itself.
        EXPECT_NE(Registry::Find(c.name), c.type);
    }
    EXPECT_EQ(TypeOf<int>().ElementType(), nullptr);
}

TEST_F(ReflectTest, UnregisteredTypesGetReadableNames) {
    EXPECT_EQ(TypeOf<Unlisted>().Name(), "Unlisted");
    EXPECT_EQ(TypeOf<Unlisted>().Kind(), TypeKind::Class);
    EXPECT_FALSE(TypeOf<Unlisted>().IsRegistered());
    EXPECT_EQ(Registry::Find("Unlisted"), nullptr);
    // Even without registration the template argument appears in the name, and the namespaces do
    // not.
    EXPECT_EQ(TypeOf<Holder<Unlisted>>().Name(), "Holder<Unlisted>");
    EXPECT_EQ(TypeOf<Mood>().Name(), "Mood");
    EXPECT_EQ(TypeOf<Mood>().Kind(), TypeKind::Enum);
    EXPECT_TRUE(TypeOf<Team>().IsRegistered());
}

TEST_F(ReflectTest, ContainerNamesFollowALaterRegistrationOfTheirElement) {
    const Type& lates = TypeOf<std::vector<std::optional<Late>>>();
    EXPECT_EQ(lates.Name(), "Nullable<Late>[]");
    Reflect<Late>("Latecomer");
    // The same descriptor, obtained before the registration, now gives the new name, so a
    // container's name must not be treated as fixed when its descriptor is made. The change passes
    // through two levels, the optional and the vector.
    EXPECT_EQ(lates.Name(), "Nullable<Latecomer>[]");
    EXPECT_EQ(TypeOf<std::shared_ptr<Late>>().Name(), "Latecomer");
}

TEST_F(ReflectTest, EnumsReportTheirUnderlyingCategory) {
    struct Case {
        const Type* type;
        NumericCategory numeric;
    };
    // Side is stored in an int8_t and so reports SByte, and Legacy, a short, reports Int16.
    // Registration does not matter: of the four, Side alone is registered.
    const Case cases[] = {
        {&TypeOf<Side>(), NumericCategory::SByte},
        {&TypeOf<Mood>(), NumericCategory::UInt16},
        {&TypeOf<Wide>(), NumericCategory::UInt64},
        {&TypeOf<Legacy>(), NumericCategory::Int16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type->Name());
        EXPECT_EQ(c.type->Numeric(), c.numeric);
        EXPECT_TRUE(c.type->IsEnum());
        // An enum has a numeric category but is not a primitive, so the category alone cannot tell
        // it from a plain integer.
        EXPECT_FALSE(c.type->IsPrimitive());
    }
}

TEST_F(ReflectTest, LifetimeOperationsWorkOnRawStorage) {
    const Type& text = TypeOf<std::string>();
    ASSERT_EQ(text.Size(), sizeof(std::string));
    ASSERT_EQ(text.Align(), alignof(std::string));
    // Plain bytes with the size and alignment of a string. No string exists in them until
    // Construct runs, so assigning or comparing before that would be undefined behaviour.
    alignas(std::string) unsigned char first[sizeof(std::string)];
    alignas(std::string) unsigned char second[sizeof(std::string)];
    void* a = first;
    void* b = second;
    text.Construct(a);
    text.Construct(b);
    *static_cast<std::string*>(b) = "a text long enough to live on the heap";
    EXPECT_FALSE(text.Equals(a, b));
    // CopyAssign needs a live object on both sides, which is why both buffers were constructed
    // first.
    text.CopyAssign(a, b);
    EXPECT_EQ(*static_cast<std::string*>(a), "a text long enough to live on the heap");
    EXPECT_TRUE(text.Equals(a, b));
    // CopyConstruct starts a new object in raw storage, so the old string has to end first;
    // otherwise its heap text would leak.
    text.Destroy(a);
    text.CopyConstruct(a, b);
    EXPECT_TRUE(text.Equals(a, b));
    // The buffers are byte arrays, so no destructor runs by itself; each string still alive is
    // ended here once.
    text.Destroy(a);
    text.Destroy(b);
}

TEST_F(ReflectTest, OperationsATypeLacksRaiseClearErrors) {
    Bowl x;
    Bowl y;
    EXPECT_FALSE(TypeOf<Bowl>().CanCompare());
    // Bowl has no equality operator, so Equals falls back to identity: x and y differ although
    // their contents match, and x equals itself.
    EXPECT_FALSE(TypeOf<Bowl>().Equals(&x, &y));
    EXPECT_TRUE(TypeOf<Bowl>().Equals(&x, &x));
    EXPECT_FALSE(TypeOf<std::vector<Bowl>>().CanCompare());  // containers look at their elements
    EXPECT_FALSE((TypeOf<std::pair<int, Bowl>>().CanCompare()));
    EXPECT_TRUE((TypeOf<std::map<int, std::string>>().CanCompare()));

    EXPECT_FALSE(TypeOf<MoveOnly>().CanCopy());
    EXPECT_FALSE(TypeOf<Team>().CanCopy());  // a const member: constructible by copy, not assignable
    EXPECT_TRUE(TypeOf<std::vector<int>>().CanCopy());
    // The standard trait is no help here, since std::vector reports itself copyable whatever it
    // holds; the answer has to come from the element type.
    EXPECT_FALSE(TypeOf<std::vector<MoveOnly>>().CanCopy());
    EXPECT_FALSE(TypeOf<NoDefault>().IsDefaultConstructible());

    MoveOnly from;
    MoveOnly to;
    // Compiles for a type that cannot be copied; the refusal comes at run time, as an exception.
    EXPECT_EQ(ErrorOf<InvalidOperation>([&] { TypeOf<MoveOnly>().CopyAssign(&to, &from); }),
              "Type MoveOnly cannot be copied");
    alignas(NoDefault) unsigned char storage[sizeof(NoDefault)];
    EXPECT_EQ(ErrorOf<InvalidOperation>([&] { TypeOf<NoDefault>().Construct(storage); }),
              "Type NoDefault has no default constructor");
    // An operation that belongs to another kind of type throws InvalidOperation naming the
    // operation and the type.
    int number = 0;
    EXPECT_EQ(ErrorOf<InvalidOperation>([&] { TypeOf<int>().Count(&number); }),
              "Count is not available for type Int32");
    EXPECT_EQ(ErrorOf<InvalidOperation>([&] { TypeOf<int>().PointerGet(&number); }),
              "PointerGet is not available for type Int32");
    EXPECT_EQ(ErrorOf<InvalidOperation>([&] { TypeOf<Team>().EnumToInt64(&number); }),
              "EnumToInt64 is not available for type Team");
    // Count does exist for a vector, so the complaint is about the object and the exception is
    // NullReference instead.
    EXPECT_EQ(ErrorOf<NullReference>([&] { TypeOf<std::vector<int>>().Count(nullptr); }),
              "Count on Int32[] was given a null object");
}

TEST_F(ReflectTest, ArraysAndListsResizeAndExposeElements) {
    std::vector<int> array;
    List<int> list;
    struct Case {
        const Type* type;
        void* obj;
        std::vector<int>* contents;
    };
    // contents points at the same object as obj, typed as a vector so the results can be compared
    // directly. The second row works because List<int> converts to its std::vector<int> base.
    const Case cases[] = {{&TypeOf<std::vector<int>>(), &array, &array}, {&TypeOf<List<int>>(), &list, &list}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type->Name());
        // Growing from 0 to 3 adds zeros, so writing 9 at index 2 gives {0, 0, 9}.
        c.type->Resize(c.obj, 3);
        ASSERT_EQ(c.type->Count(c.obj), 3u);
        *static_cast<int*>(c.type->ElementAt(c.obj, 2)) = 9;
        EXPECT_EQ(*c.contents, (std::vector<int>{0, 0, 9}));
        // Indexes run from 0 to Count - 1, so with 3 elements index 3 is the first one refused.
        EXPECT_EQ(ErrorOf<IndexOutOfRange>([&] { c.type->ElementAt(c.obj, 3); }),
                  "Index 3 is out of range for " + c.type->Name() + " with 3 element(s)");
        // Shrinking drops elements from the end, so the 9 goes and the first 0 stays.
        c.type->Resize(c.obj, 1);
        EXPECT_EQ(*c.contents, (std::vector<int>{0}));
        c.type->Clear(c.obj);
        EXPECT_EQ(c.type->Count(c.obj), 0u);
    }

    std::vector<NoDefault> fixed{NoDefault(4)};
    const Type& fixedType = TypeOf<std::vector<NoDefault>>();
    EXPECT_EQ(fixedType.Count(&fixed), 1u);
    EXPECT_EQ(static_cast<NoDefault*>(fixedType.ElementAt(&fixed, 0))->v, 4);
    // Growing would have to default-construct elements, which NoDefault does not allow. Count and
    // ElementAt create nothing and still work.
    EXPECT_EQ(ErrorOf<InvalidOperation>([&] { fixedType.Resize(&fixed, 2); }),
              "Resize is not available for type NoDefault[]");
}

TEST_F(ReflectTest, MapsInsertAndIterateInKeyOrder) {
    std::map<std::string, int> scores;
    const Type& type = TypeOf<std::map<std::string, int>>();
    const std::pair<std::string, int> inserts[] = {{"b", 2}, {"a", 1}, {"b", 5}};
    // "b" goes in twice: the second insert replaces 2 with 5 instead of being ignored, as
    // std::map::insert would do, and the count stays at 2.
    for (const auto& [key, value] : inserts) type.Insert(&scores, &key, &value);
    EXPECT_EQ(scores, (std::map<std::string, int>{{"a", 1}, {"b", 5}}));
    EXPECT_EQ(type.Count(&scores), 2u);

    std::vector<std::pair<std::string, int>> seen;
    // The key is const because changing it would break the map's order, while the value may be
    // changed in place. seen records the values before they are multiplied, so it holds 1 and 5
    // while the map ends with 10 and 50.
    type.ForEachEntry(&scores, [&](const void* key, void* value) {
        seen.emplace_back(*static_cast<const std::string*>(key), *static_cast<int*>(value));
        *static_cast<int*>(value) *= 10;
    });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 5}}));
    EXPECT_EQ(scores.at("a"), 10);
    type.Clear(&scores);
    EXPECT_TRUE(scores.empty());
}

TEST_F(ReflectTest, OptionalsEmplaceAndReset) {
    std::optional<std::string> maybe;
    const Type& type = TypeOf<std::optional<std::string>>();
    EXPECT_FALSE(type.HasValue(&maybe));
    // An empty optional gives a null pointer here and not an exception, so callers must check
    // before following it.
    EXPECT_EQ(type.ValuePtr(&maybe), nullptr);
    // Builds a default value inside the optional and returns its address, which the caller can
    // then write through, as the next lines do.
    void* value = type.Emplace(&maybe);
    ASSERT_TRUE(maybe.has_value());
    EXPECT_EQ(value, static_cast<void*>(&*maybe));
    EXPECT_EQ(type.ValuePtr(&maybe), value);
    *static_cast<std::string*>(value) = "set";
    EXPECT_EQ(maybe, "set");
    type.Reset(&maybe);
    EXPECT_FALSE(maybe.has_value());
}

TEST_F(ReflectTest, PointerSetStoresADerivedObjectInABaseReference) {
    auto team = std::make_shared<Team>();
    team->name = "Kent";
    Thing* asThing = team.get();
    ASSERT_NE(static_cast<void*>(asThing), static_cast<void*>(team.get()));  // the fixture needs an offset

    std::shared_ptr<Thing> slot;
    const Type& reference = TypeOf<std::shared_ptr<Thing>>();
    // The third argument says what the given pointer points to. It is needed because the address
    // must move from the start of Team to its Thing part before it is stored as a Thing.
    reference.PointerSet(&slot, team, TypeOf<Team>());
    EXPECT_EQ(slot.get(), asThing);
    // Two owners, team and slot: the stored reference shares ownership with the original instead
    // of starting a separate count, which would delete the object twice.
    EXPECT_EQ(slot.use_count(), 2);
    EXPECT_EQ(reference.PointerGet(&slot).get(), static_cast<void*>(asThing));

    // Back down: an object given by its base type is stored by its runtime type.
    std::shared_ptr<Team> teamSlot;
    // PointerGet returns the address of the Thing part, so Thing is the type to pass with it. The
    // object is really a Team, which is why storing it in a Team reference succeeds.
    TypeOf<std::shared_ptr<Team>>().PointerSet(&teamSlot, reference.PointerGet(&slot), TypeOf<Thing>());
    EXPECT_EQ(teamSlot, team);

    // A null pointer clears the slot, whatever type is passed with it here.
    reference.PointerSet(&slot, nullptr, TypeOf<Team>());
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(reference.PointerGet(&slot), nullptr);
}

TEST_F(ReflectTest, PointerSetRejectsAnUnrelatedObject) {
    auto team = std::make_shared<Team>();
    std::shared_ptr<Thing> slot = team;
    const Type& reference = TypeOf<std::shared_ptr<Thing>>();
    EXPECT_EQ(ErrorOf<InvalidCast>([&] { reference.PointerSet(&slot, std::make_shared<Bowl>(), TypeOf<Bowl>()); }),
              "Cannot store Bowl in a reference to Thing");
    // A refused store leaves the old reference in place.
    EXPECT_EQ(slot, team);
}

TEST_F(ReflectTest, ATraitsSpecialisationDescribesAHandle) {
    const Type& handle = TypeOf<FakeRef<Team>>();
    EXPECT_EQ(handle.Kind(), TypeKind::Handle);
    EXPECT_EQ(handle.ElementType(), &TypeOf<Team>());
    // Like a shared_ptr, a handle takes the name of its element, so a name alone does not tell the
    // two from the class.
    EXPECT_EQ(handle.Name(), "Team");
    FakeRef<Team> ref;
    handle.HandleSetId(&ref, 42);
    EXPECT_EQ(ref.id, 42u);
    EXPECT_EQ(handle.HandleGetId(&ref), 42u);

    // Converting between handles follows the registered bases of their elements: Team derives from
    // Thing, so the id 42 is carried over. Bowl does not, and the result is an empty optional, not
    // an exception.
    std::optional<Value> up = Value(ref).ConvertTo(TypeOf<FakeRef<Thing>>());
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->As<FakeRef<Thing>>().id, 42u);
    EXPECT_FALSE(Value(FakeRef<Bowl>{7}).ConvertTo(TypeOf<FakeRef<Thing>>()).has_value());
}

TEST_F(ReflectTest, EnumsListMembersAndConvertAnyValue) {
    const Type& side = TypeOf<Side>();
    EXPECT_EQ(side.Name(), "StrikeType");
    EXPECT_EQ(side.EnumMembers(), (std::vector<EnumMember>{{"Either", 0}, {"Left", 1}, {"Right", 2}}));
    EXPECT_EQ(side.EnumName(1), "Left");
    // A number without a member gives nullopt, and so does an unknown name. Name lookup is
    // case-sensitive, hence "right" fails.
    EXPECT_EQ(side.EnumName(9), std::nullopt);
    EXPECT_EQ(side.EnumValue("Right"), 2);
    EXPECT_EQ(side.EnumValue("right"), std::nullopt);

    Side value = Side::Left;
    EXPECT_EQ(side.EnumToInt64(&value), 1);
    // EnumFromInt64 does not check against the listed members; 9 has no name but fits the 8-bit
    // underlying type, so it is stored.
    side.EnumFromInt64(&value, 9);
    EXPECT_EQ(static_cast<int>(value), 9);
    // The underlying type is signed, so -3 must come back as -3 and not as 253, the same byte read
    // as unsigned.
    side.EnumFromInt64(&value, -3);
    EXPECT_EQ(side.EnumToInt64(&value), -3);
}

TEST_F(ReflectTest, EnumAliasesShareAValueAndNamesAreUnique) {
    ReflectEnum<Mood>("Mood").Value("Calm", Mood::Calm).Value("Still", Mood::Calm).Value("Angry", Mood::Angry);
    const Type& mood = TypeOf<Mood>();
    // Calm and Still both stand for 0, and the one registered first supplies the name. Both names
    // still lead to the value.
    EXPECT_EQ(mood.EnumName(0), "Calm");
    EXPECT_EQ(mood.EnumValue("Still"), 0);
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { ReflectEnum<Mood>("Mood").Value("Calm", Mood::Angry); }),
              "Enum Mood already has a member named Calm");
}

TEST_F(ReflectTest, CreatesARegisteredClassByName) {
    const Type* team = Registry::Find("Team");
    ASSERT_NE(team, nullptr);
    ASSERT_TRUE(team->CanCreate());
    std::shared_ptr<void> created = team->CreateShared();
    // A limit of 11 shows that Team's constructor ran. The cast is valid because CreateShared
    // returns the address of the whole Team, not of a base part.
    EXPECT_EQ(static_cast<Team*>(created.get())->limit, 11);

    std::shared_ptr<Thing> slot;
    // A shared_ptr<void> carries no type, so the descriptor that created the object is passed
    // along with it.
    TypeOf<std::shared_ptr<Thing>>().PointerSet(&slot, created, *team);
    EXPECT_EQ(slot->Describe(), "team thing");

    // The component-factory path: a raw object owned by the caller through its base.
    void* raw = team->New();
    // Casting raw straight to Thing* would be wrong, since Thing does not start where Team does;
    // CastTo applies the offset.
    Thing* owned = static_cast<Thing*>(team->CastTo(raw, TypeOf<Thing>()));
    EXPECT_EQ(owned->Describe(), "team thing");
    // Deleting through the base is valid because Thing has a virtual destructor.
    delete owned;

    std::shared_ptr<void> text = TypeOf<std::string>().CreateShared();
    EXPECT_EQ(*static_cast<std::string*>(text.get()), "");
}

TEST_F(ReflectTest, AbstractAndUnconstructibleTypesCannotBeCreated) {
    Reflect<Marker>("Marker").AbstractType();
    struct Case {
        const Type* type;
        bool abstract;
    };
    // Thing is abstract in C++ and Marker by registration, while NoDefault is not abstract and
    // fails for want of a default constructor. The message is the same in the three cases, so
    // IsAbstract() is what tells them apart.
    const Case cases[] = {{&TypeOf<Thing>(), true}, {&TypeOf<Marker>(), true}, {&TypeOf<NoDefault>(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type->Name());
        EXPECT_EQ(c.type->IsAbstract(), c.abstract);
        EXPECT_FALSE(c.type->CanCreate());
        const std::string expected = "Cannot create an instance of " + c.type->Name();
        EXPECT_EQ(ErrorOf<InvalidOperation>([&] { c.type->CreateShared(); }), expected);
        EXPECT_EQ(ErrorOf<InvalidOperation>([&] { c.type->New(); }), expected);
    }
}

TEST_F(ReflectTest, RuntimeTypeFindsTheMostDerivedDescribedType) {
    Squad squad;
    Thing& thing = squad;
    EXPECT_EQ(RuntimeTypeOf(thing), &TypeOf<Squad>());
    // thing points into the middle of squad, and MostDerived brings it back to the start of the
    // whole object, the address that belongs with the runtime type.
    EXPECT_EQ(TypeOf<Thing>().MostDerived(&thing), static_cast<void*>(&squad));

    Unseen unseen;
    Thing& hidden = unseen;
    // Unseen has no description, and the answer falls back to the declared type, Thing, not to
    // Team, its nearest registered base. MostDerived does the same and returns the pointer as it
    // was, so type and address still match.
    EXPECT_EQ(RuntimeTypeOf(hidden), &TypeOf<Thing>());
    EXPECT_EQ(TypeOf<Thing>().MostDerived(&hidden), static_cast<void*>(&hidden));

    int number = 0;
    EXPECT_EQ(RuntimeTypeOf(number), &TypeOf<int>());
}

TEST_F(ReflectTest, AssignabilityAndCastsFollowTheRegisteredBases) {
    struct Case {
        const Type* from;
        const Type* to;
        bool assignable;
    };
    // Assignability looks at registered bases and goes upwards only. Int32 to Int64 is false
    // because a numeric conversion is not an inheritance relation.
    const Case cases[] = {
        {&TypeOf<Squad>(), &TypeOf<Squad>(), true}, {&TypeOf<Squad>(), &TypeOf<Team>(), true},
        {&TypeOf<Squad>(), &TypeOf<Thing>(), true}, {&TypeOf<Team>(), &TypeOf<Squad>(), false},
        {&TypeOf<Thing>(), &TypeOf<Team>(), false}, {&TypeOf<Bowl>(), &TypeOf<Thing>(), false},
        {&TypeOf<int>(), &TypeOf<std::int64_t>(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from->Name() + " to " + c.to->Name());
        EXPECT_EQ(c.from->IsAssignableTo(*c.to), c.assignable);
    }

    Squad squad;
    const Type& type = TypeOf<Squad>();
    EXPECT_EQ(type.CastTo(&squad, TypeOf<Squad>()), static_cast<void*>(&squad));
    EXPECT_EQ(type.CastTo(&squad, TypeOf<Team>()), static_cast<void*>(static_cast<Team*>(&squad)));
    // Two steps up, from Squad to Team to Thing, with the offset of Thing inside Team included.
    EXPECT_EQ(type.CastTo(&squad, TypeOf<Thing>()), static_cast<void*>(static_cast<Thing*>(&squad)));
    // An unrelated target gives null, where PointerSet throws, so the result must be checked
    // before use.
    EXPECT_EQ(type.CastTo(&squad, TypeOf<Bowl>()), nullptr);

    ASSERT_EQ(TypeOf<Squad>().Bases().size(), 1u);
    EXPECT_EQ(TypeOf<Squad>().BaseType(), &TypeOf<Team>());
    EXPECT_EQ(TypeOf<Thing>().BaseType(), nullptr);
    EXPECT_TRUE(TypeOf<Thing>().IsPolymorphic());
    EXPECT_TRUE(TypeOf<Thing>().IsClass());
}

TEST_F(ReflectTest, TypeAnnotationsAreFoundOnTheTypeOrThroughItsBases) {
    const Type& team = TypeOf<Team>();
    ASSERT_NE(team.Annotation<Tooltip>(), nullptr);
    EXPECT_EQ(team.Annotation<Tooltip>()->text, "a side");
    EXPECT_FALSE(team.Has<SerializableMark>());
    // SerializableMark sits on Thing. Has looks at the type alone unless true is passed, which
    // makes it search the bases as well.
    EXPECT_TRUE(team.Has<SerializableMark>(true));
    EXPECT_TRUE(TypeOf<Thing>().Has<SerializableMark>());
    // Another test annotates Bowl, but the fixture's reset removes that before this one starts.
    EXPECT_EQ(TypeOf<Bowl>().Annotations().size(), 0u);
}

}  // namespace
}  // namespace engine::reflect_test
