/*
 * Pins down the arithmetic, text and stored forms of IntV3, SeriV3, IntRange and FloatRange. The
 * first tests work on plain values and cover rounding, 32-bit wrap-around, comparison and the
 * order in which ForEachInCube visits points. The later ones run on a fixture that registers the
 * library's types, because they look types up by name or send values through the binary writer and
 * reader. Many tests are tables of cases, and kMin and kMax mark the edges where integer
 * arithmetic would overflow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/binary_serializer.h"
#include "core/extensions/persistence.h"
#include "core/float_range.h"
#include "core/int_range.h"
#include "core/int_v3.h"
#include "core/seri_v3.h"
#include "engine/base/errors.h"
#include "engine/math/vector3.h"
#include "support/library_fixture.h"

namespace {

namespace UE = velmora::UtilityExtensions;
using engine::TypeOf;
using engine::Vector3;
using json = nlohmann::json;
using velmora::BinaryObjectReader;
using velmora::BinaryObjectWriter;
using velmora::FloatRange;
using velmora::IntRange;
using velmora::IntV3;
using velmora::SeriV3;
using velmora::SerializationError;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Records positions in the order of the calls, so comparing the result with a list checks the
// order and any repeats as well as the set of points.
std::vector<IntV3> Walk(const IntV3& origin, const IntV3& size) {
    std::vector<IntV3> seen;
    IntV3::ForEachInCube(origin, size, [&seen](IntV3 pos) { seen.push_back(pos); });
    return seen;
}

// ---------------------------------------------------------------------------------------
// IntV3: construction and conversions

TEST(IntV3Test, ConstructorsAndConversion) {
    EXPECT_EQ(IntV3(), IntV3(0, 0, 0));
    const IntV3 a(4, -5, 6);
    const IntV3 copy(a);
    EXPECT_EQ(copy, a);
    EXPECT_EQ(static_cast<Vector3>(a), Vector3(4, -5, 6));
    EXPECT_EQ(IntV3(2.5f, -2.5f, 3.5f), IntV3(2, -2, 4));
}

TEST(IntV3Test, FloatsRoundToNearestWithHalvesToEven) {
    struct Case {
        float in;
        std::int32_t out;
    };
    // The last two inputs are the extreme floats that still fit. -2147483648 is exactly kMin, and
    // 2147483520 is the largest float below 2^31, since floats of that size are 128 apart.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},       {3.5f, 4},       {-0.5f, 0},   {-1.5f, -2},
                          {-2.5f, -2}, {-3.5f, -4}, {2.4999f, 2},    {2.5001f, 3},    {-2.6f, -3},  {-0.0f, 0},
                          {7.0f, 7},   {-2147483648.0f, kMin},       {2147483520.0f, 2147483520}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(IntV3(c.in, 0.0f, 0.0f).x, c.out);
        EXPECT_EQ(IntV3(0.0f, c.in, 0.0f).y, c.out);
        const IntV3 converted = Vector3(0.0f, 0.0f, c.in);  // the implicit conversion rounds the same way
        EXPECT_EQ(converted.z, c.out);
    }
}

TEST(IntV3Test, FloatsOutsideTheIntegerRangeRaiseAnErrorNamingTheComponent) {
    struct Case {
        Vector3 in;
        const char* message;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // 2147483648.0f is 2^31, one more than kMax, so it must be refused although it is the very
    // next float after the largest one accepted above. The messages name the component and print
    // its value with up to seven significant digits.
    const Case cases[] = {
        {{std::nanf(""), 0, 0}, "IntV3: component x = NaN cannot be rounded to a 32-bit integer"},
        {{0, inf, 0}, "IntV3: component y = Infinity cannot be rounded to a 32-bit integer"},
        {{0, 0, 2147483648.0f}, "IntV3: component z = 2.147484E+09 cannot be rounded to a 32-bit integer"},
        {{-3e9f, 0, 0}, "IntV3: component x = -3E+09 cannot be rounded to a 32-bit integer"},
    };
    for (const Case& c : cases) {
        try {
            // The conversion itself has to throw. Reaching the next line means that a value was
            // made up for an input that has none.
            IntV3 v = c.in;
            ADD_FAILURE() << "converted to " << v.ToString();
        } catch (const engine::InvalidCast& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// ---------------------------------------------------------------------------------------
// IntV3: operators

TEST(IntV3Test, OperatorsAnswerNewVectorsAndLeaveTheOperandsAlone) {
    const IntV3 a(1, -2, 3), b(10, 20, -30);
    EXPECT_EQ(a + b, IntV3(11, 18, -27));
    EXPECT_EQ(a - b, IntV3(-9, -22, 33));
    EXPECT_EQ(-a, IntV3(-1, 2, -3));
    // Multiplying by a Vector3 works component by component and gives floats: 1 * 0.5, -2 * 2 and
    // 3 * -1 make (0.5, -4, -3), in either operand order.
    EXPECT_EQ(Vector3(0.5f, 2, -1) * a, Vector3(0.5f, -4, -3));
    EXPECT_EQ(a * Vector3(0.5f, 2, -1), Vector3(0.5f, -4, -3));
    // The type of the factor picks the result type: a float gives a Vector3 that keeps the
    // fractions, an int gives an IntV3.
    EXPECT_EQ(a * 1.5f, Vector3(1.5f, -3, 4.5f));
    EXPECT_EQ(a * 3, IntV3(3, -6, 9));
    EXPECT_EQ(a, IntV3(1, -2, 3));
    EXPECT_EQ(b, IntV3(10, 20, -30));
}

TEST(IntV3Test, IntegerArithmeticWrapsAroundIn32Bits) {
    // Products keep their low 32 bits. kMax * 2 is 2^32 - 2, which reads as -2, and 0x40000000 * 2
    // is 2^31, which reads as kMin.
    EXPECT_EQ(IntV3(kMax, 0x40000000, -3) * 2, IntV3(-2, kMin, -6));
    // 0x40000000 * 4 is exactly 2^32, so nothing is left in the low 32 bits, while 65536 * 4 fits
    // and stays 262144.
    EXPECT_EQ(IntV3(0x40000000, kMin, 65536) * 4, IntV3(0, 0, 262144));
    EXPECT_EQ(IntV3(65536, 1, 1) * 65536, IntV3(0, 65536, 65536));
    // +2^31 has no 32-bit form, so kMin times -1 is kMin again. The unary minus below meets the
    // same case.
    EXPECT_EQ(IntV3(kMin, 5, 0) * -1, IntV3(kMin, -5, 0));
    EXPECT_EQ(IntV3(kMax, kMin, 0) + IntV3(1, -1, 0), IntV3(kMin, kMax, 0));
    EXPECT_EQ(IntV3(kMin, 0, 0) - IntV3(1, 0, 0), IntV3(kMax, 0, 0));
    EXPECT_EQ(-IntV3(kMin, kMax, 0), IntV3(kMin, -kMax, 0));
}

TEST(IntV3Test, EqualityComparesAllThreeComponents) {
    const IntV3 a(1, 2, 3);
    // Each candidate differs from a in a single component, so a comparison that forgot one of them
    // would fail on exactly that entry.
    for (const IntV3& other : {IntV3(9, 2, 3), IntV3(1, 9, 3), IntV3(1, 2, 9)}) {
        EXPECT_FALSE(a == other) << other.ToString();
        EXPECT_TRUE(a != other) << other.ToString();
        EXPECT_FALSE(a.Equals(other)) << other.ToString();
    }
    EXPECT_TRUE(a == IntV3(1, 2, 3));
    EXPECT_FALSE(a != IntV3(1, 2, 3));
    EXPECT_TRUE(a.Equals(IntV3(1, 2, 3)));
}

// The type held by the Value is checked as well as the numbers. An empty Value, or a string that
// spells the same text, is unequal and raises no error.
TEST(IntV3Test, EqualsWithAnyValueIsTrueOnlyForAnEqualIntV3) {
    const IntV3 a(1, 2, 3);
    EXPECT_TRUE(a.Equals(engine::Value(IntV3(1, 2, 3))));
    EXPECT_FALSE(a.Equals(engine::Value(IntV3(1, 2, 4))));
    EXPECT_FALSE(a.Equals(engine::Value(SeriV3(Vector3(1, 2, 3))))) << "same numbers, another type";
    EXPECT_FALSE(a.Equals(engine::Value(Vector3(1, 2, 3))));
    EXPECT_FALSE(a.Equals(engine::Value()));
    EXPECT_FALSE(a.Equals(engine::Value(std::string("(1,2,3)"))));
}

TEST(IntV3Test, HashIsTheXorOfTheComponents) {
    // 1 ^ 2 ^ 4 is 7. Equal components cancel, so (5,5,0) hashes to 0 just as (0,0,0) would: equal
    // hashes don't mean equal vectors.
    EXPECT_EQ(IntV3(1, 2, 4).GetHashCode(), 7);
    EXPECT_EQ(IntV3(5, 5, 0).GetHashCode(), 0);
    EXPECT_EQ(IntV3(-1, 0, 0).GetHashCode(), -1);
    EXPECT_EQ(IntV3(3, -8, 12).GetHashCode(), IntV3(3, -8, 12).GetHashCode());
}

TEST(IntV3Test, ToStringIsPlainDecimalWithoutSpaces) {
    EXPECT_EQ(IntV3(1, -2, 3).ToString(), "(1,-2,3)");
    EXPECT_EQ(IntV3().ToString(), "(0,0,0)");
    EXPECT_EQ(IntV3(kMin, kMax, 0).ToString(), "(-2147483648,2147483647,0)");
}

TEST(IntV3Test, NamedConstantsAreFreshOnEveryUse) {
    struct Case {
        // The constants are functions that return by value, which is why the table holds function
        // pointers and can ask for each one twice.
        IntV3 (*get)();
        IntV3 expected;
    };
    const Case cases[] = {{&IntV3::zero, {0, 0, 0}},
                          {&IntV3::one, {1, 1, 1}},
                          {&IntV3::up, {0, 1, 0}},
                          {&IntV3::right, {1, 0, 0}},
                          {&IntV3::forward, {0, 0, 1}}};
    for (const Case& c : cases) {
        IntV3 v = c.get();
        EXPECT_EQ(v, c.expected);
        v.x = 42;
        v.Normalize();
        EXPECT_EQ(c.get(), c.expected) << "changing one copy leaves the constant alone";
    }
}

// ---------------------------------------------------------------------------------------
// IntV3: queries and derived vectors

TEST(IntV3Test, WithinIsACellIndexInsideTheGrid) {
    // A cell is within when 0 <= component < range holds on all three axes. The upper bound is
    // exclusive: (2,3,4) fits in (3,4,5), but (1,0,0) doesn't fit in (1,1,1). A zero or negative
    // range therefore admits no cell.
    struct Case {
        IntV3 cell, range;
        bool within;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, true},   {{1, 0, 0}, {1, 1, 1}, false},        {{0, 1, 0}, {1, 1, 1}, false},
        {{0, 0, 1}, {1, 1, 1}, false},  {{-1, 0, 0}, {5, 5, 5}, false},       {{0, -1, 0}, {-9, -9, -9}, false},
        {{0, 0, -1}, {kMax, kMax, kMax}, false}, {{2, 3, 4}, {3, 4, 5}, true}, {{0, 0, 0}, {0, 1, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cell.Within(c.range), c.within) << c.cell.ToString() << " in " << c.range.ToString();
    }
}

// Components are compared with their counterpart on the same axis, and at least two must match.
// (1,2,3) and (3,1,2) hold the same numbers on different axes and fail, while identical vectors
// match on three and pass.
TEST(IntV3Test, OrthogonalToNeedsTwoEqualComponents) {
    struct Case {
        IntV3 a, b;
        bool orthogonal;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 9}, true},  {{1, 2, 3}, {9, 2, 3}, true},  {{1, 2, 3}, {1, 9, 3}, true},
        {{1, 2, 3}, {1, 2, 3}, true},  {{1, 2, 3}, {4, 5, 3}, false}, {{1, 2, 3}, {1, 5, 6}, false},
        {{1, 2, 3}, {4, 2, 6}, false}, {{1, 2, 3}, {3, 1, 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.OrthogonalTo(c.b), c.orthogonal) << c.a.ToString() << " and " << c.b.ToString();
        EXPECT_EQ(c.b.OrthogonalTo(c.a), c.orthogonal) << "symmetric";
    }
}

// No squares are involved: (3,-4,0) gives 3 + 4 + 0 = 7, where a squared length would be 25. Don't
// compare the result with squared distances.
TEST(IntV3Test, SqrMagnitudeIsTheSumOfAbsoluteValues) {
    EXPECT_EQ(IntV3(3, -4, 0).sqrMagnitude(), 7);
    EXPECT_EQ(IntV3(-1, -1, -1).sqrMagnitude(), 3);
    EXPECT_EQ(IntV3().sqrMagnitude(), 0);
}

// Each component is reduced to -1, 0 or 1, so the result usually isn't of length one. normalized()
// returns a new vector, while Normalize() changes the object and has no further effect when
// repeated.
TEST(IntV3Test, NormalizedAndNormalizeGiveTheSigns) {
    const IntV3 v(-7, 0, 9);
    EXPECT_EQ(v.normalized(), IntV3(-1, 0, 1));
    EXPECT_EQ(v, IntV3(-7, 0, 9));
    EXPECT_EQ(IntV3(kMin, kMax, -1).normalized(), IntV3(-1, 1, -1));

    IntV3 w(-7, 0, 9);
    w.Normalize();
    EXPECT_EQ(w, IntV3(-1, 0, 1));
    w.Normalize();
    EXPECT_EQ(w, IntV3(-1, 0, 1));
}

// flattened() clears y and keeps x and z. The With functions return changed copies, which the last
// check confirms by finding v as it was.
TEST(IntV3Test, FlattenedAndWithReplaceOneComponent) {
    const IntV3 v(4, 5, 6);
    EXPECT_EQ(v.flattened(), IntV3(4, 0, 6));
    EXPECT_EQ(v.WithX(-1), IntV3(-1, 5, 6));
    EXPECT_EQ(v.WithY(-1), IntV3(4, -1, 6));
    EXPECT_EQ(v.WithZ(-1), IntV3(4, 5, -1));
    EXPECT_EQ(v, IntV3(4, 5, 6));
}

// ---------------------------------------------------------------------------------------
// IntV3: the cube walk

TEST(IntV3Test, ForEachInCubeVisitsEveryPointXOutermostZInnermost) {
    // The size counts steps and not points, so both ends are visited: a size of 1 gives two
    // positions on that axis, and a size of 0 still gives one.
    EXPECT_EQ(Walk({0, 0, 0}, {1, 1, 0}), (std::vector<IntV3>{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(Walk({7, -3, 2}, {0, 0, 0}), (std::vector<IntV3>{{7, -3, 2}}));
    EXPECT_EQ(Walk({0, 0, 0}, {2, 0, 0}), (std::vector<IntV3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(Walk({1, 1, 1}, {0, 1, 1}), (std::vector<IntV3>{{1, 1, 1}, {1, 1, 2}, {1, 2, 1}, {1, 2, 2}}));
    // (2 + 1) * (3 + 1) * (4 + 1) = 60 points.
    EXPECT_EQ(Walk({0, 0, 0}, {2, 3, 4}).size(), 3u * 4u * 5u);
}

// A negative size reaches back from the origin. From x = 5 with size -2 the walk covers 3, 4 and
// 5, the same as starting at 3 with size 2.
TEST(IntV3Test, ForEachInCubeWithANegativeSizeWalksTheMirroredBoxAndKeepsTheArguments) {
    struct Case {
        IntV3 origin, size, mirroredOrigin, mirroredSize;
    };
    const Case cases[] = {
        {{5, 0, 0}, {-2, 0, 0}, {3, 0, 0}, {2, 0, 0}},
        {{5, 1, 0}, {-2, 1, -1}, {3, 1, -1}, {2, 1, 1}},
        {{0, 0, 0}, {-1, -1, -1}, {-1, -1, -1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.ToString() + " " + c.size.ToString());
        const IntV3 origin = c.origin, size = c.size;
        IntV3 callerOrigin = c.origin, callerSize = c.size;
        const std::vector<IntV3> seen = Walk(callerOrigin, callerSize);
        EXPECT_EQ(callerOrigin, origin);
        EXPECT_EQ(callerSize, size);
        // The sequences are compared, not just the sets, so a mirrored box is still walked in
        // ascending order instead of backwards from its origin.
        EXPECT_EQ(seen, Walk(c.mirroredOrigin, c.mirroredSize));
        EXPECT_FALSE(seen.empty());
    }
}

// The last position may be kMax itself. A 32-bit counter that is stepped once more before its end
// test would overflow there, so a change to the loop has to keep these cases ending.
TEST(IntV3Test, ForEachInCubeReachesTheEdgesOfTheIntegerRange) {
    EXPECT_EQ(Walk({kMax - 1, 0, 0}, {1, 0, 0}), (std::vector<IntV3>{{kMax - 1, 0, 0}, {kMax, 0, 0}}));
    EXPECT_EQ(Walk({0, kMin + 1, 0}, {0, -1, 0}), (std::vector<IntV3>{{0, kMin, 0}, {0, kMin + 1, 0}}));
}

TEST(IntV3Test, ForEachInCubeRefusesBadArgumentsBeforeCallingAnything) {
    // An empty function is refused at once, even though the box is a valid one.
    EXPECT_THROW(IntV3::ForEachInCube({0, 0, 0}, {1, 1, 1}, IntV3::ForeachFunction()), engine::NullReference);
    int calls = 0;
    // One counter serves all the refused boxes, so the final check for 0 proves that none of them
    // was walked in part before the error.
    const IntV3::ForeachFunction count = [&calls](IntV3) { ++calls; };
    try {
        IntV3::ForEachInCube({kMax, 0, 0}, {1, 0, 0}, count);
        ADD_FAILURE() << "walked past the largest integer";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "ForEachInCube: the box from (2147483647,0,0) of size (1,0,0) leaves the 32-bit range");
    }
    EXPECT_THROW(IntV3::ForEachInCube({0, 0, kMin}, {0, 0, -1}, count), engine::InvalidOperation);
    // kMin can't be negated in 32 bits, so mirroring this size with plain int arithmetic would
    // itself overflow. The box has to be refused all the same.
    EXPECT_THROW(IntV3::ForEachInCube({0, kMin, 0}, {0, kMin, 0}, count), engine::InvalidOperation);
    EXPECT_EQ(calls, 0);
}

// ---------------------------------------------------------------------------------------
// SeriV3 and the ranges

TEST(SeriV3Test, HoldsAFloatVectorAndExposesItsComponents) {
    SeriV3 s(Vector3(1, 2, 3));
    const Vector3 back = s;
    EXPECT_EQ(back, Vector3(1, 2, 3));
    EXPECT_EQ(s * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(s.v3, Vector3(1, 2, 3)) << "the product is a new vector";
    EXPECT_EQ(SeriV3().v3, Vector3(0, 0, 0));

    // x, y and z are overloaded: with an argument they set one component of v3, without one they
    // read it.
    s.x(-1);
    EXPECT_EQ(s.v3, Vector3(-1, 2, 3));
    s.y(-2);
    EXPECT_EQ(s.v3, Vector3(-1, -2, 3));
    s.z(-3);
    EXPECT_EQ(s.v3, Vector3(-1, -2, -3));
    EXPECT_EQ(s.x(), -1);
    EXPECT_EQ(s.y(), -2);
    EXPECT_EQ(s.z(), -3);
}

// Up to seven significant digits are shown. 1234567 stays plain, 1e7 switches to the exponent form
// 1E+07, one third is cut to 0.3333333, and negative zero loses its sign.
TEST(SeriV3Test, ToStringUsesTheGeneralFloatForm) {
    struct Case {
        Vector3 v;
        const char* text;
    };
    const Case cases[] = {
        {{1.5f, 0, -2}, "[x=1.5, y=0, z=-2]"},
        {{0.1f, 1234567, 1e7f}, "[x=0.1, y=1234567, z=1E+07]"},
        {{1.0f / 3.0f, -0.0f, 2.5e-5f}, "[x=0.3333333, y=0, z=2.5E-05]"},
    };
    for (const Case& c : cases) EXPECT_EQ(SeriV3(c.v).ToString(), c.text);
}

TEST(RangeTest, DefaultsAreZeroAndTheFloatPairIsNotReordered) {
    EXPECT_EQ(IntRange(), (IntRange{0, 0}));
    EXPECT_EQ(FloatRange(), FloatRange(0, 0));
    // min may be larger than max after construction, so code that needs an ordered pair must order
    // it itself.
    const FloatRange r(2.5f, -1.0f);
    EXPECT_EQ(r.min, 2.5f);
    EXPECT_EQ(r.max, -1.0f);
    const IntRange i{-3, 4};
    EXPECT_EQ(i.min, -3);
    EXPECT_EQ(i.max, 4);
}

// ---------------------------------------------------------------------------------------
// Through the registry and the serialiser

class VectorSerialization : public velmora::testing::LibraryTest {
protected:
    // Writes the value, reads it into a default T and returns that for the caller to compare. The
    // check on matched is an EXPECT because the ASSERT macros return without a value and can't be
    // used in a function that returns T.
    template<class T>
    static T RoundTrip(const T& value) {
        const std::string bytes = BinaryObjectWriter::Write(value);
        T out{};
        EXPECT_TRUE(BinaryObjectReader::Read(bytes, TypeOf<T>(), &out).matched);
        return out;
    }
    static std::vector<std::string> FieldNames(const engine::Type& type) {
        std::vector<std::string> names;
        for (const engine::Field& f : type.Fields()) names.push_back(f.Name());
        return names;
    }
    // to_cbor gives a vector of bytes, while the reader is handed its input as a string.
    static std::string Bytes(const json& doc) {
        std::vector<std::uint8_t> b = json::to_cbor(doc);
        return std::string(b.begin(), b.end());
    }
};

TEST_F(VectorSerialization, TypesAreRegisteredWithTheirMarksAndFieldsInOrder) {
    const engine::Type* intV3 = engine::Registry::Find("IntV3");
    const engine::Type* intRange = engine::Registry::Find("IntRange");
    const engine::Type* seriV3 = engine::Registry::Find("SeriV3");
    // Addresses are compared: finding a type by name must lead to the same Type object that TypeOf
    // gives. Stopping here on failure also keeps the checks below from following a null pointer.
    ASSERT_EQ(intV3, &TypeOf<IntV3>());
    ASSERT_EQ(intRange, &TypeOf<IntRange>());
    ASSERT_EQ(seriV3, &TypeOf<SeriV3>());
    EXPECT_TRUE(intV3->Has<velmora::SerializableAttribute>());
    EXPECT_TRUE(intRange->Has<velmora::SerializableAttribute>());
    EXPECT_TRUE(seriV3->Has<velmora::CustomSerializationAttribute>());
    EXPECT_EQ(FieldNames(*intV3), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(FieldNames(*intRange), (std::vector<std::string>{"min", "max"}));
}

TEST_F(VectorSerialization, SeriV3PropertiesThroughTheRegistryKeepTheOtherComponents) {
    SeriV3 s(Vector3(1, 2, 3));
    const engine::Property* y = TypeOf<SeriV3>().FindProperty("y");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->Get(&s, TypeOf<SeriV3>()).As<float>(), 2.0f);
    // Setting y through the registry has to write into s itself. A setter that worked on a copy of
    // v3 would leave 2 in place.
    y->Set(&s, TypeOf<SeriV3>(), engine::Value(7.5f));
    EXPECT_EQ(s.v3, Vector3(1, 7.5f, 3));
}

TEST_F(VectorSerialization, SeriV3WritesThreeNamedFloatsInOrder) {
    const json doc = json::from_cbor(BinaryObjectWriter::Write(SeriV3(Vector3(1.5f, 0, -2))));
    // Element 1 of the document lists the members, and element 2 holds the objects with their
    // values in that same order. SeriV3 stores a type name beside each member, while the IntV3
    // document further down lists bare names.
    EXPECT_EQ(doc[1], json::parse(R"([[["x","Single"],["y","Single"],["z","Single"]]])"));
    EXPECT_EQ(doc[2], json::parse(R"([["SeriV3", [0, 1.5, 0.0, -2.0]]])"));
}

TEST_F(VectorSerialization, SeriV3RoundTripsThroughTheBinaryAndTextForms) {
    // A tiny negative number and one close to the largest float show that values come back bit for
    // bit equal in magnitude, with no detour through shortened text such as ToString gives.
    const SeriV3 values[] = {SeriV3(Vector3(1.5f, 0, -2)), SeriV3(Vector3(0.1f, -1e-7f, 3.4e38f)), SeriV3()};
    for (const SeriV3& v : values) {
        SCOPED_TRACE(v.ToString());
        EXPECT_EQ(RoundTrip(v), v);
        const std::string text = UE::SerializeToString(v);
        // Finding no character outside this set means that the text form uses the Base64 alphabet
        // alone, without spaces or line breaks.
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(UE::DeserializeToObject<SeriV3>(text), v);
    }
}

TEST_F(VectorSerialization, SeriV3ReadsOtherNumberKindsAndRefusesMissingValues) {
    // Builds a document by hand, as an object with format and objects keys, so that the tests can
    // give it member types and gaps that the writer wouldn't produce for a SeriV3.
    auto stored = [](json values) {
        return Bytes(json{{"format", 1}, {"objects", json::array({json{{"type", "SeriV3"}, {"value", values}}})}});
    };
    SeriV3 out;
    // The stored Double and Int32 are converted to the float that each component needs, so data
    // written with other number types can still be read.
    BinaryObjectReader::Read(stored(json::parse(R"([["x","Double",1.25],["y","Int32",2],["z","Single",3.0]])")),
                             TypeOf<SeriV3>(), &out);
    EXPECT_EQ(out.v3, Vector3(1.25f, 2, 3));

    // With z absent the read must throw before it changes the target. x and y are present, so a
    // reader that assigned as it went would leave (1, 2, 9) here.
    SeriV3 untouched(Vector3(9, 9, 9));
    EXPECT_THROW(BinaryObjectReader::Read(stored(json::parse(R"([["x","Single",1.0],["y","Single",2.0]])")),
                                          TypeOf<SeriV3>(), &untouched),
                 SerializationError);
    EXPECT_EQ(untouched.v3, Vector3(9, 9, 9));
}

TEST_F(VectorSerialization, IntV3AndRangesRoundTrip) {
    for (const IntV3& v : {IntV3(1, -2, 3), IntV3(kMin, kMax, 0)}) {
        EXPECT_EQ(RoundTrip(v), v);
        EXPECT_EQ(UE::DeserializeToObject<IntV3>(UE::SerializeToString(v)), v);
    }
    EXPECT_EQ(RoundTrip(IntRange{-5, kMax}), (IntRange{-5, kMax}));
    EXPECT_EQ(RoundTrip(FloatRange(0.25f, -3.0f)), FloatRange(0.25f, -3.0f));
    EXPECT_EQ(RoundTrip(std::vector<IntV3>{{1, 2, 3}, {4, 5, 6}}), (std::vector<IntV3>{{1, 2, 3}, {4, 5, 6}}));

    // Negative numbers and the member order are checked in the raw document as well, since a round
    // trip alone would miss a change made alike in writer and reader.
    const json doc = json::from_cbor(BinaryObjectWriter::Write(IntV3(1, -2, 3)));
    EXPECT_EQ(doc[1], json::parse(R"([["x","y","z"]])"));
    EXPECT_EQ(doc[2], json::parse(R"([["IntV3", [0, 1, -2, 3]]])"));
}

struct Cell : IntV3 {
    int tag = 0;
};

class DerivedEquality : public VectorSerialization {
protected:
    // Base<IntV3>() records the inheritance in the registry, which has no other way to learn that
    // a Cell is an IntV3.
    void RegisterMoreTypes() override { engine::Reflect<Cell>("Cell").Base<IntV3>().Field("tag", &Cell::tag); }
};

// A derived type is accepted, unlike SeriV3 with the same numbers. Only the inherited x, y and z
// are compared, so a tag of 8 makes no difference.
TEST_F(DerivedEquality, EqualsAcceptsATypeDerivedFromIntV3) {
    Cell c;
    c.x = 1;
    c.y = 2;
    c.z = 3;
    c.tag = 8;
    EXPECT_TRUE(IntV3(1, 2, 3).Equals(engine::Value(c)));
    EXPECT_FALSE(IntV3(1, 2, 4).Equals(engine::Value(c)));
}

}  // namespace
