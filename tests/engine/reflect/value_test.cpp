// Value: holding, copying, comparing, printing and converting dynamic values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/reflect/reflect.h"
#include "tests/engine/reflect/sample_types.h"

namespace engine::reflect_test {
namespace {

// Too large for a value's own buffer.
struct Big {
    // Zeroed so that a default-made Big compares equal to Big{}, which the test of Value::Default
    // relies on.
    double values[8] = {};
    // Value equality needs this operator. Without it, equal copies would count as different
    // objects, as Bowl does below, and the copy test would fail for Big.
    friend bool operator==(const Big&, const Big&) = default;
};
// The unique_ptr member removes the copy constructor but keeps the move constructor, so copying a
// value that holds this type can only fail at run time.
struct MoveOnly {
    std::unique_ptr<int> p;
};
// Unlike Side::Left, which prints as its name, Mood::Calm is expected to print as its number, 0.
enum class Mood : std::uint16_t { Calm };

// The queries (Type, Data, Is, TryAs) answer null or false on an empty value. Only As treats
// emptiness as an error and throws InvalidCast.
TEST_F(ReflectTest, AnEmptyValueHoldsNothing) {
    Value empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Type(), nullptr);
    EXPECT_EQ(empty.Data(), nullptr);
    EXPECT_FALSE(empty.Is<int>());
    EXPECT_EQ(empty.TryAs<int>(), nullptr);
    EXPECT_EQ(empty.ToString(), "");
    EXPECT_EQ(ErrorOf<InvalidCast>([&] { empty.As<int>(); }), "An empty value is not a Int32");
}

// Reading demands the exact type. An int is not readable as int64 although nothing would be lost;
// changing the type is left to ConvertTo.
TEST_F(ReflectTest, AValueIsReadOnlyAsItsOwnType) {
    Value number(7);
    // Types are compared by address, so TypeOf has to return the same object each time it is asked
    // for the same type.
    EXPECT_EQ(number.Type(), &TypeOf<int>());
    EXPECT_TRUE(number.Is<int>());
    EXPECT_FALSE(number.Is<std::int64_t>());
    EXPECT_EQ(ErrorOf<InvalidCast>([&] { number.As<std::string>(); }), "Value of type Int32 is not a String");
    EXPECT_EQ(number.TryAs<float>(), nullptr);
    // As returns a reference into the value, so the write changes the held object itself and TryAs
    // then sees 8.
    number.As<int>() = 8;
    EXPECT_EQ(*number.TryAs<int>(), 8);

    // Literals and string views are stored as std::string, so the value owns its characters and
    // does not depend on the source buffer.
    EXPECT_TRUE(Value("text").Is<std::string>());
    EXPECT_TRUE(Value(std::string_view("view")).Is<std::string>());
    EXPECT_EQ(Value::Of(2.5f).Type(), &TypeOf<float>());
}

TEST_F(ReflectTest, CopiesAreIndependentWhereverTheObjectLives) {
    Big big;
    big.values[7] = 1;
    // The mix covers both kinds of storage: an int is small, while Big does not fit the buffer.
    // The 40-character string and the vector also own heap memory, which a bytewise copy would
    // share and free twice.
    const Value originals[] = {Value(5), Value(std::string(40, 'x')), Value(big), Value(std::vector<int>{1, 2})};
    for (const Value& original : originals) {
        SCOPED_TRACE(original.Type()->Name());
        Value copy = original;
        EXPECT_EQ(copy, original);
        // Equal contents alone would not rule out shared storage; different addresses do.
        EXPECT_NE(copy.Data(), original.Data());
        Value moved = std::move(copy);
        EXPECT_TRUE(copy.IsEmpty());  // a moved-from value is empty by contract
        EXPECT_EQ(moved, original);
        // Starts as a bool so that the assignment has to replace an object of a different type,
        // not just overwrite one of the same type.
        Value assigned(true);
        assigned = moved;
        EXPECT_EQ(assigned, original);
        Value& alias = assigned;
        assigned = alias;  // self-assignment keeps the value
        // An assignment that destroyed its target before reading the source would have lost the
        // object here.
        EXPECT_EQ(assigned, original);
    }
    // Index 2 is the Big in the array above. Writing to the copy and then reading the original
    // shows that the two do not share one heap block.
    Value changed = originals[2];
    changed.As<Big>().values[0] = 3;
    EXPECT_EQ(originals[2].As<Big>().values[0], 0);
}

// Value accepts a type that cannot be copied. The check comes when a copy is attempted, and the
// copy constructor then throws InvalidOperation.
TEST_F(ReflectTest, AMoveOnlyObjectMovesButDoesNotCopy) {
    Value holder(MoveOnly{std::make_unique<int>(4)});
    Value moved = std::move(holder);
    EXPECT_EQ(*moved.As<MoveOnly>().p, 4);
    EXPECT_EQ(ErrorOf<InvalidOperation>([&] { Value copy(moved); }), "Type MoveOnly cannot be copied");
}

// Both type and contents must match, so int 1 differs from int64 1 and from float 1.0. Two empty
// values are equal, but an empty value differs from a held 0.
TEST_F(ReflectTest, ValuesCompareByTypeAndContents) {
    Bowl bowl;
    struct Case {
        Value a;
        Value b;
        bool equal;
    };
    const Case cases[] = {
        {Value(1), Value(1), true},
        {Value(1), Value(2), false},
        {Value(1), Value(std::int64_t{1}), false},
        {Value(1), Value(1.0f), false},
        {Value(), Value(), true},
        {Value(), Value(0), false},
        {Value("a"), Value(std::string("a")), true},
        {Value(std::vector<int>{1, 2}), Value(std::vector<int>{1, 2}), true},
        {Value(Side::Left), Value(Side::Left), true},
        {Value(bowl), Value(bowl), false},  // no operator==: distinct objects differ
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " vs " + c.b.ToString());
        // Each pair is compared in both orders, since equality must not depend on which side
        // supplies the type.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST_F(ReflectTest, ValuesPrintAsTextForPeople) {
    struct Case {
        Value value;
        std::string text;
    };
    // Floats print in their own precision, so 0.1f gives 0.1 and not the longer digits of its
    // double value. A uint8 prints as a number but a char as a character. Enum values without a
    // name, such as Side 9, fall back to the number, and objects without a text form print their
    // type name.
    const Case cases[] = {
        {Value(42), "42"},
        {Value(std::int64_t{-7}), "-7"},
        {Value(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Value(std::uint8_t{200}), "200"},
        {Value(1.5f), "1.5"},
        {Value(0.1f), "0.1"},
        {Value(2.0), "2"},
        {Value(std::nan("")), "NaN"},
        {Value(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {Value(true), "True"},
        {Value(false), "False"},
        {Value('x'), "x"},
        {Value("text"), "text"},
        {Value(Side::Left), "Left"},
        {Value(static_cast<Side>(9)), "9"},
        {Value(static_cast<Side>(-2)), "-2"},
        {Value(Mood::Calm), "0"},
        {Value(Bowl{}), "Bowl"},
        {Value(std::vector<int>{1}), "Int32[]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

TEST_F(ReflectTest, ConvertToFollowsTheNumericAndEnumRules) {
    struct Case {
        Value from;
        const Type* to;
        // No value means the conversion is refused. That differs from an optional holding an empty
        // Value, which is what the last case expects.
        std::optional<Value> expected;
    };
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. Results out of range are
    // refused, not wrapped: 2147483648.0 is one above the largest int, while -2147483648.0 is
    // exactly the smallest. An enum converts to and from integers, but not to float or to another
    // enum. Side accepts 9 although it has no name, yet refuses 200. Bool, char and text do not
    // count as numbers.
    const Case cases[] = {
        {Value(3), &TypeOf<float>(), Value(3.0f)},
        {Value(3), &TypeOf<double>(), Value(3.0)},
        {Value(2.9), &TypeOf<int>(), Value(2)},
        {Value(-2.9f), &TypeOf<int>(), Value(-2)},
        {Value(5), &TypeOf<std::int64_t>(), Value(std::int64_t{5})},
        {Value(255), &TypeOf<std::uint8_t>(), Value(std::uint8_t{255})},
        {Value(300), &TypeOf<std::uint8_t>(), std::nullopt},
        {Value(-1), &TypeOf<std::uint32_t>(), std::nullopt},
        {Value(std::numeric_limits<std::uint64_t>::max()), &TypeOf<std::int64_t>(), std::nullopt},
        {Value(std::int64_t{1} << 40), &TypeOf<int>(), std::nullopt},
        {Value(1e40), &TypeOf<float>(), std::nullopt},
        {Value(std::nan("")), &TypeOf<int>(), std::nullopt},
        {Value(2147483648.0), &TypeOf<int>(), std::nullopt},
        {Value(-2147483648.0), &TypeOf<int>(), Value(std::numeric_limits<int>::min())},
        {Value(Side::Right), &TypeOf<int>(), Value(2)},
        {Value(1), &TypeOf<Side>(), Value(Side::Left)},
        {Value(9), &TypeOf<Side>(), Value(static_cast<Side>(9))},
        {Value(200), &TypeOf<Side>(), std::nullopt},
        {Value(Side::Left), &TypeOf<float>(), std::nullopt},
        {Value(Side::Left), &TypeOf<Mood>(), std::nullopt},
        {Value(5), &TypeOf<int>(), Value(5)},
        {Value("5"), &TypeOf<int>(), std::nullopt},
        {Value(true), &TypeOf<int>(), std::nullopt},
        {Value(1), &TypeOf<bool>(), std::nullopt},
        {Value('a'), &TypeOf<int>(), std::nullopt},
        {Value(), &TypeOf<int>(), std::nullopt},
        {Value(4), &TypeOf<Value>(), Value(4)},
        {Value(), &TypeOf<Value>(), Value()},
    };
    for (const Case& c : cases) {
        // An empty value has a null Type, so its name must not be asked for.
        SCOPED_TRACE((c.from.IsEmpty() ? std::string("empty") : c.from.Type()->Name() + " " + c.from.ToString()) +
                     " to " + c.to->Name());
        const std::optional<Value> converted = c.from.ConvertTo(*c.to);
        // Must be an ASSERT: the comparison below dereferences expected, which is only valid when
        // both sides agree on having a value.
        ASSERT_EQ(converted.has_value(), c.expected.has_value());
        if (converted) {
            // Equality includes the type, so converting 3 to float must yield a float and not an
            // int that still reads 3.
            EXPECT_EQ(*converted, *c.expected);
        }
    }
}

// A shared reference converts from derived to base only. Going back down is refused even when the
// object really is a Team, and so is an unrelated type.
TEST_F(ReflectTest, ConvertToRaisesASharedReferenceToItsBase) {
    auto team = std::make_shared<Team>();
    std::optional<Value> up = Value(team).ConvertTo(TypeOf<std::shared_ptr<Thing>>());
    ASSERT_TRUE(up.has_value());
    // Compared with the compiler's own cast, because a base subobject may lie at a different
    // address from the whole object.
    EXPECT_EQ(up->As<std::shared_ptr<Thing>>().get(), static_cast<Thing*>(team.get()));
    std::shared_ptr<Thing> asThing = team;
    EXPECT_FALSE(Value(asThing).ConvertTo(TypeOf<std::shared_ptr<Team>>()).has_value());
    EXPECT_FALSE(Value(std::make_shared<Bowl>()).ConvertTo(TypeOf<std::shared_ptr<Thing>>()).has_value());
}

TEST_F(ReflectTest, ValuesAreMadeFromStorageOrByDefault) {
    const std::string text = "copied";
    // The type is given at run time beside a bare address, so the caller must make sure that the
    // two match.
    Value copy = Value::FromCopy(TypeOf<std::string>(), &text);
    EXPECT_EQ(copy.As<std::string>(), "copied");

    Value fresh = Value::Default(TypeOf<Team>());
    // The limit of 11 shows that Team's own initialisation ran and that the storage was not merely
    // zeroed.
    EXPECT_EQ(fresh.As<Team>().limit, 11);
    EXPECT_EQ(Value::Default(TypeOf<Big>()), Value(Big{}));
    // There is no object of type void, so the result is an empty value, whereas a type lacking a
    // default constructor throws.
    EXPECT_TRUE(Value::Default(TypeOf<void>()).IsEmpty());
    EXPECT_EQ(ErrorOf<InvalidOperation>([] { Value::Default(TypeOf<Thing>()); }),
              "Type Thing has no default constructor");
    EXPECT_EQ(ErrorOf<NullReference>([] { Value::FromCopy(TypeOf<int>(), nullptr); }),
              "Cannot copy a null object of type Int32");

    // A Value is never wrapped in another.
    const Value inner(3);
    // Copying from a Value takes over what it holds. Otherwise Type would report Value itself and
    // reading the int would fail.
    EXPECT_EQ(Value::FromCopy(TypeOf<Value>(), &inner).Type(), &TypeOf<int>());
    EXPECT_EQ(Value::Of(inner).Type(), &TypeOf<int>());
}

}  // namespace
}  // namespace engine::reflect_test
