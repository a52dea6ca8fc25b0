/*
 * Checks helpers that query registered type descriptors and call methods by name, along with enum
 * masks and per-component vector rules. The fixture registers a base, a derived type, a holder of
 * static functions and an enum, and the helpers see only what is registered there. Generic methods
 * are registered one instantiation at a time, and a call picks one by its type arguments. A name
 * that is not found gives an empty Value, whereas a wrong instantiation or a bad argument throws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/extensions/reflection.h"
#include "engine/base/errors.h"
#include "engine/math/vector3.h"
#include "support/engine_fixture.h"

namespace UE = velmora::UtilityExtensions;
using engine::TypeOf;
using engine::Vector3;

namespace {

// Mixes a virtual, a pure virtual and plain methods, so that inherited, overridden and abstract
// ones can be told apart.
struct Shape {
    virtual ~Shape() = default;
    virtual float Area() const { return 0.0f; }
    virtual void Draw() = 0;
    void Reset() {}
    int Count() const { return 1; }
    void Scale(float) {}
};

// Overrides Area and Draw, adds Grow and merely inherits the rest; the expected lists below depend
// on this split.
struct Square : Shape {
    float side = 2.0f;
    float Area() const override { return side * side; }
    void Draw() override {}
    void Grow() {}
};

// Static helpers reached by name, one of them generic.
struct Parsers {};

// Each member has its own bit, so A | B is 3 and all three together give 7, which no member
// equals.
enum class Flags : std::int32_t { None = 0, A = 1, B = 2, C = 4 };
// A scoped enum has no built-in |, so the values go through int and back.
constexpr Flags operator|(Flags a, Flags b) { return static_cast<Flags>(static_cast<int>(a) | static_cast<int>(b)); }

// Puts the declaring type before the method name, so a result shows whether the base version or
// the override was found. The order of the input is kept.
std::vector<std::string> Names(auto&& methods) {
    std::vector<std::string> names;
    for (const engine::Method& m : methods) names.push_back(m.DeclaringType().Name() + "." + m.Name());
    return names;
}

class ReflectionHelpers : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        // Abstract() marks the method registered just before it, Draw. Forget is bound to the same
        // function as Reset and differs only in access, so its absence from a result proves the
        // public filter rather than a signature mismatch.
        engine::Reflect<Shape>("Shape")
            .Method("Area", &Shape::Area)
            .Method("Draw", &Shape::Draw)
            .Abstract()
            .Method("Reset", &Shape::Reset)
            .Method("Count", &Shape::Count)
            .Method("Scale", &Shape::Scale)
            .Method("Forget", &Shape::Reset, engine::Access::NonPublic);
        // Both Convert entries take a float and differ in type argument and return type. Their
        // first lambda parameter is the object, which does not count as an argument of the method.
        engine::Reflect<Square>("Square")
            .Base<Shape>()
            .Method("Area", &Square::Area)
            .Method("Draw", &Square::Draw)
            .Method("Grow", &Square::Grow)
            .GenericMethod<int>("Convert", [](const Square& s, float x) { return static_cast<int>(x * s.side); })
            .GenericMethod<std::string>("Convert", [](const Square& s, float x) { return std::to_string(x * s.side); });
        // These act as static methods: the lambda's only parameter is a real argument, with no
        // object in front of it.
        engine::Reflect<Parsers>("Parsers")
            .GenericMethod<int>("Parse", [](const std::string& text) { return std::stoi(text); })
            .GenericMethod<float>("Parse", [](const std::string& text) { return std::stof(text); });
        // C gets no registered name, yet the mask tests still add and remove it.
        engine::ReflectEnum<Flags>("Flags").Value("None", Flags::None).Value("A", Flags::A).Value("B", Flags::B);
    }
};

TEST_F(ReflectionHelpers, GetMethodsBySigMatchesReturnAndParametersExactly) {
    const engine::Type& square = TypeOf<Square>();
    // Public only (Forget is not), overridden base methods replaced by the override, base first.
    EXPECT_EQ(Names(UE::GetMethodsBySig(square, TypeOf<void>())),
              (std::vector<std::string>{"Shape.Reset", "Square.Draw", "Square.Grow"}));
    // Scale returns void as well, but the search above gave no parameter list, and that matches
    // only methods without parameters.
    EXPECT_EQ(Names(UE::GetMethodsBySig(square, TypeOf<void>(), {&TypeOf<float>()})),
              (std::vector<std::string>{"Shape.Scale"}));
    EXPECT_EQ(Names(UE::GetMethodsBySig(square, TypeOf<float>())), (std::vector<std::string>{"Square.Area"}));
    // Two Convert instantiations take a float; the return type leaves only the one for int.
    EXPECT_EQ(Names(UE::GetMethodsBySig(square, TypeOf<int>(), {&TypeOf<float>()})),
              (std::vector<std::string>{"Square.Convert"}));
    EXPECT_TRUE(Names(UE::GetMethodsBySig(square, TypeOf<double>())).empty());
}

TEST_F(ReflectionHelpers, GetDelegatesUsesTheCallbackSignature) {
    const engine::Type& square = TypeOf<Square>();
    EXPECT_EQ(Names(UE::GetDelegates<engine::Delegate<void()>>(square)),
              (std::vector<std::string>{"Shape.Reset", "Square.Draw", "Square.Grow"}));
    // The delegate takes const float& and Scale takes float; const and reference do not count in
    // the match.
    EXPECT_EQ(Names(UE::GetDelegates<engine::Delegate<void(const float&)>>(square)),
              (std::vector<std::string>{"Shape.Scale"}));
    // The delegate's argument comes first and its result last, so this looks for float to string
    // and leaves out the int instantiation.
    EXPECT_EQ(Names(UE::GetDelegates<UE::Convert<float, std::string>>(square)),
              (std::vector<std::string>{"Square.Convert"}));
}

TEST_F(ReflectionHelpers, ImplementsOnlyWhatTheTypeItselfDeclares) {
    const engine::Type& shape = TypeOf<Shape>();
    const engine::Type& square = TypeOf<Square>();
    EXPECT_TRUE(UE::Implements(shape, "Reset"));
    EXPECT_FALSE(UE::Implements(square, "Reset"));  // inherited, not overridden
    EXPECT_TRUE(UE::Implements(square, "Area"));
    EXPECT_FALSE(UE::Implements(shape, "Draw"));  // abstract
    EXPECT_TRUE(UE::Implements(square, "Draw"));
    EXPECT_FALSE(UE::Implements(square, "Forget"));  // not public
    EXPECT_FALSE(UE::Implements(square, "Nothing"));
    Square thing;
    // Seen through a Shape reference, the lookup still runs on Square: Grow is found though Shape
    // lacks it, and Count is not, because Square only inherits it.
    const Shape& asShape = thing;
    EXPECT_TRUE(UE::Implements(asShape, "Grow"));  // the runtime type counts
    EXPECT_FALSE(UE::Implements(asShape, "Count"));
}

TEST_F(ReflectionHelpers, IsAssignableTo) {
    EXPECT_TRUE(UE::IsAssignableTo(TypeOf<Square>(), TypeOf<Shape>()));
    EXPECT_TRUE(UE::IsAssignableTo(TypeOf<Shape>(), TypeOf<Shape>()));
    EXPECT_FALSE(UE::IsAssignableTo(TypeOf<Shape>(), TypeOf<Square>()));
    // A C++ conversion from int to float exists, but assignability follows the type hierarchy and
    // ignores it.
    EXPECT_FALSE(UE::IsAssignableTo(TypeOf<int>(), TypeOf<float>()));
    // The pointer form accepts a null on either side and answers false.
    EXPECT_FALSE(UE::IsAssignableTo(nullptr, &TypeOf<Shape>()));
    EXPECT_FALSE(UE::IsAssignableTo(&TypeOf<Shape>(), nullptr));
}

TEST_F(ReflectionHelpers, IsNumericType) {
    struct Case {
        const engine::Type* type;
        bool numeric;
    };
    // An optional is judged by what it holds, so optional<float> is numeric and optional<bool> is
    // not. Enums count as numeric, while bool and char do not.
    const Case cases[] = {
        {&TypeOf<std::int8_t>(), true},    {&TypeOf<std::uint8_t>(), true},
        {&TypeOf<std::int16_t>(), true},   {&TypeOf<std::uint32_t>(), true},
        {&TypeOf<std::int64_t>(), true},   {&TypeOf<std::uint64_t>(), true},
        {&TypeOf<float>(), true},          {&TypeOf<double>(), true},
        {&TypeOf<Flags>(), true},          {&TypeOf<std::optional<float>>(), true},
        {&TypeOf<std::optional<Flags>>(), true},
        {&TypeOf<bool>(), false},          {&TypeOf<char>(), false},
        {&TypeOf<std::string>(), false},   {&TypeOf<std::optional<bool>>(), false},
        {&TypeOf<std::vector<int>>(), false}, {&TypeOf<Square>(), false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        // The last row has no type, so the failure text must not ask it for a name.
        EXPECT_EQ(UE::IsNumericType(c.type), c.numeric) << (c.type != nullptr ? c.type->Name() : "null");
    }
}

TEST_F(ReflectionHelpers, EnumMasks) {
    const Flags ab = Flags::A | Flags::B;
    EXPECT_TRUE(UE::EnumMaskContains(ab, ab));
    EXPECT_TRUE(UE::EnumMaskContains(ab, Flags::A));
    // Zero asks for no bits, so there is nothing that could be lacking.
    EXPECT_TRUE(UE::EnumMaskContains(ab, 0));
    EXPECT_TRUE(UE::EnumMaskContains(Flags::None, Flags::None));
    EXPECT_FALSE(UE::EnumMaskContains(Flags::A, ab));  // every bit of value must be set
    // A | B is 3, and 3 & 4 leaves nothing of the requested bit.
    EXPECT_FALSE(UE::EnumMaskContains(ab, 4));
    EXPECT_EQ(UE::EnumMaskAdd(ab, Flags::C), static_cast<Flags>(7));  // no member is named 7
    EXPECT_EQ(UE::EnumMaskAdd(Flags::A, 2), ab);
    // 7 without bit 2 is 5, which is A | C.
    EXPECT_EQ(UE::EnumMaskRemove(static_cast<Flags>(7), Flags::B), Flags::A | Flags::C);
    // Removing a bit that is not set changes nothing.
    EXPECT_EQ(UE::EnumMaskRemove(ab, 4), ab);
}

TEST_F(ReflectionHelpers, MultiopAppliesTheRulePerComponentInOrder) {
    std::vector<std::vector<float>> calls;
    // The rule records each list it is given, so the test can check the grouping as well as the
    // result.
    UE::MultiopComponent largest([&](const std::vector<float>& values) {
        calls.push_back(values);
        float best = values.front();
        for (float v : values) best = v > best ? v : best;
        return best;
    });
    EXPECT_EQ(UE::Multiop(largest, {Vector3(1, 5, 2), Vector3(3, 0, 9)}), Vector3(3, 5, 9));
    // One call per component in the order x, y, z, each with that component from every vector in
    // list order: x gives {1, 3}, so the largest is 3.
    EXPECT_EQ(calls, (std::vector<std::vector<float>>{{1, 3}, {5, 0}, {2, 9}}));
}

TEST_F(ReflectionHelpers, CallGenericMethodMakesTheMethodConcreteOnTheRuntimeType) {
    Square square;
    square.side = 3.0f;
    // Convert is registered only on Square, so a call through this reference works only if the
    // runtime type is used.
    Shape& shape = square;
    engine::Value asInt = UE::CallGenericMethod(shape, "Convert", {1.5f}, {&TypeOf<int>()});
    ASSERT_TRUE(asInt.Is<int>());
    // 1.5 * 3 is 4.5, and the cast to int cuts it to 4.
    EXPECT_EQ(asInt.As<int>(), 4);
    engine::Value asText = UE::CallGenericMethod(square, "Convert", {2.0f}, {&TypeOf<std::string>()});
    // std::to_string prints six decimals, so 2 * 3 reads as 6.000000.
    EXPECT_EQ(asText.As<std::string>(), "6.000000");
    // An ordinary method takes no type arguments.
    EXPECT_EQ(UE::CallGenericMethod(shape, "Area", {}, {}).As<float>(), 9.0f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ReflectionHelpers, CallGenericMethodErrors) {
    Square square;
    // An unknown name does not throw: the caller gets an empty Value and an info line.
    engine::Value none = UE::CallGenericMethod(square, "Explode", {}, {});
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Couldn't match method Explode on Square"));

    // Making it concrete and calling it report to the caller.
    try {
        UE::CallGenericMethod(square, "Convert", {1.0f}, {&TypeOf<double>()});
        FAIL() << "no instantiation for Double";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Method Convert of Square has no instantiation for <Double>");
    }
    // A generic method called without type arguments is refused too, even though instantiations
    // exist.
    EXPECT_THROW(UE::CallGenericMethod(square, "Convert", {1.0f}, {}), engine::InvalidOperation);
    try {
        UE::CallGenericMethod(square, "Area", {}, {&TypeOf<int>()});
        FAIL() << "Area is not generic";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Method Area of Square is not generic");
    }
    // The instantiation exists, but the text cannot become the float parameter, hence a cast error
    // and not an invalid operation.
    EXPECT_THROW(UE::CallGenericMethod(square, "Convert", {std::string("x")}, {&TypeOf<int>()}), engine::InvalidCast);
}

TEST_F(ReflectionHelpers, CallGenericExtensionMethodSearchesTheSourceType) {
    Square target;  // ignored by the static methods
    // The name is looked up on this type, not on the type of the target.
    const engine::Type& parsers = TypeOf<Parsers>();
    EXPECT_EQ(UE::CallGenericExtensionMethod(target, parsers, "Parse", {std::string("42")}, {&TypeOf<int>()}).As<int>(),
              42);
    EXPECT_EQ(
        UE::CallGenericExtensionMethod(target, parsers, "Parse", {std::string("2.5")}, {&TypeOf<float>()}).As<float>(),
        2.5f);
    EXPECT_TRUE(UE::CallGenericExtensionMethod(target, parsers, "Format", {}, {&TypeOf<int>()}).IsEmpty());
    EXPECT_TRUE(log.Lines().empty());  // a missing method is silent here
    // Errors of the callee reach the caller.
    EXPECT_THROW(UE::CallGenericExtensionMethod(target, parsers, "Parse", {std::string("x")}, {&TypeOf<int>()}),
                 std::invalid_argument);
}

TEST_F(ReflectionHelpers, GenericInstantiationsAreTheirOwnMethods) {
    const engine::Type& square = TypeOf<Square>();
    // Instantiations come back in registration order, int before string; the indices below rely on
    // it.
    const std::vector<const engine::Method*> converts = square.FindMethods("Convert");
    ASSERT_EQ(converts.size(), 2u);
    EXPECT_EQ(converts[0]->Signature(), "Convert<Int32>(Single)");
    EXPECT_EQ(converts[1]->Signature(), "Convert<String>(Single)");
    // Any instantiation can lead to a sibling. Addresses are compared because the registered
    // method itself is returned, not a new one.
    EXPECT_EQ(&converts[0]->MakeGeneric({&TypeOf<std::string>()}), converts[1]);
    EXPECT_EQ(&converts[1]->MakeGeneric({&TypeOf<std::string>()}), converts[1]);
    EXPECT_FALSE(square.FindMethod("Area")->IsGeneric());
    // The same instantiation twice is refused; another type argument is a new method.
    EXPECT_THROW(engine::Reflect<Square>("Square").GenericMethod<int>("Convert", [](const Square&, float) { return 0; }),
                 engine::InvalidOperation);
    // Reflecting a registered type again extends it, so the count rises from 2 to 3.
    engine::Reflect<Square>("Square").GenericMethod<double>("Convert", [](const Square&, float x) { return double(x); });
    EXPECT_EQ(square.FindMethods("Convert").size(), 3u);
}

}  // namespace
