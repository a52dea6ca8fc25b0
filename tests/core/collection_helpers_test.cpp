/*
 * Exercises the generic container helpers, then the reflection-based array access, then the folder
 * listing. Plain helpers are called on vectors, std::array, maps and engine::List, with checks on
 * whether they change their argument or build a new container. The reflection tests share a
 * fixture that registers Holder, looks up its fields by name and reads or writes elements through
 * them. Error cases also confirm that the data is unchanged after a refused call. The folder tests
 * work in the fixture's temporary directory and check its captured log.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/utility_extensions.h"
#include "engine/reflect/containers.h"
#include "support/engine_fixture.h"

namespace UE = velmora::UtilityExtensions;
using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

namespace {

// The index is reduced modulo the length and a negative remainder is shifted up by the length: -4
// leaves -1, which becomes 2, "c". INT_MIN leaves -2, which becomes 1, "b"; negating it first
// would overflow.
TEST(ArrayHelpers, IndexModLengthWrapsBothWays) {
    const Strings abc{"a", "b", "c"};
    struct Case {
        int index;
        const char* expected;
    };
    const Case cases[] = {{0, "a"}, {2, "c"}, {-1, "c"}, {3, "a"}, {-4, "c"}, {7, "b"}, {-3, "a"}, {INT_MIN, "b"}};
    for (const Case& c : cases) EXPECT_EQ(UE::IndexModLength(abc, c.index), c.expected) << c.index;
    // An empty array yields a default element, which avoids a modulo by zero.
    EXPECT_EQ(UE::IndexModLength(Strings{}, 5), "");
    EXPECT_EQ(UE::IndexModLength(std::array<int, 2>{4, 5}, -1), 5);
}

TEST(ArrayHelpers, ContainsElement) {
    EXPECT_TRUE(UE::ContainsElement(Strings{"a", "b"}, "b"));
    EXPECT_FALSE(UE::ContainsElement(Strings{"a", "b"}, "c"));
    EXPECT_FALSE(UE::ContainsElement(Ints{}, 0));
    EXPECT_TRUE(UE::ContainsElement(engine::List<int>{3, 4}, 4));
}

TEST(ArrayHelpers, FillChangesTheArrayItself) {
    Ints values{1, 2, 3};
    // The result must be a reference to the argument, not a copy, hence the address comparison.
    Ints& filled = UE::Fill(values, 7);
    EXPECT_EQ(&filled, &values);
    EXPECT_EQ(values, (Ints{7, 7, 7}));
    Ints none;
    EXPECT_TRUE(UE::Fill(none, 1).empty());
}

TEST(ArrayHelpers, WithMakesANewArray) {
    const Strings a{"a"};
    Strings joined = UE::With(a, Strings{});
    EXPECT_EQ(joined, a);
    // Even when nothing is added, the result owns its own buffer, so the later push_back cannot
    // reach the source.
    EXPECT_NE(joined.data(), a.data());
    joined.push_back("z");
    EXPECT_EQ(a, Strings{"a"});
    EXPECT_EQ(UE::With(Ints{1, 2}, {3, 4}), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(UE::With(Ints{}, Ints{5}), Ints{5});
}

// The position may equal the size, which appends; for two elements 0 to 2 are valid, and -1 and 3
// throw.
TEST(ArrayHelpers, WithInsertion) {
    const Strings ab{"a", "b"};
    struct Case {
        int at;
        Strings expected;
    };
    const Case cases[] = {{0, {"x", "y", "a", "b"}}, {1, {"a", "x", "y", "b"}}, {2, {"a", "b", "x", "y"}}};
    for (const Case& c : cases) EXPECT_EQ(UE::WithInsertion(ab, c.at, Strings{"x", "y"}), c.expected) << c.at;
    EXPECT_EQ(UE::WithInsertion(ab, 2, {"x"}), (Strings{"a", "b", "x"}));
    EXPECT_EQ(UE::WithInsertion(ab, 1, Strings{}), ab);
    EXPECT_EQ(UE::WithInsertion(Strings{}, 0, {"x"}), Strings{"x"});
    for (int bad : {-1, 3}) EXPECT_THROW(UE::WithInsertion(ab, bad, {"x"}), engine::IndexOutOfRange) << bad;
    EXPECT_EQ(ab, (Strings{"a", "b"}));
}

// Without drops the first match for a listed value, turning 2, 5, 2 into 5, 2, whereas WithoutAll
// leaves just 5. Order among the survivors is kept and the source is untouched.
TEST(ArrayHelpers, WithoutAllRemovesEveryOccurrenceWhereWithoutRemovesOne) {
    const Ints values{2, 5, 2};
    EXPECT_EQ(UE::WithoutAll(values, {2}), Ints{5});
    EXPECT_EQ(UE::Without(values, {2}), (Ints{5, 2}));
    EXPECT_EQ(UE::WithoutAll(values, {2, 5}), Ints{});
    EXPECT_EQ(UE::WithoutAll(values, {9}), values);
    EXPECT_EQ(UE::WithoutAll(values, Ints{}), values);
    EXPECT_EQ(UE::WithoutAll(Strings{"a", "b", "a", "c"}, Strings{"a", "c"}), Strings{"b"});
    EXPECT_EQ(values, (Ints{2, 5, 2}));
}

// Indices refer to the original array, in any order. The repeated {1, 1} removes "b" once; erasing
// one after the other would also take the "c" that slid into position 1.
TEST(ArrayHelpers, WithoutIndicesIgnoresIndicesOutOfRange) {
    const Strings abc{"a", "b", "c"};
    struct Case {
        Ints indices;
        Strings expected;
    };
    const Case cases[] = {
        {{0, 7}, {"b", "c"}}, {{-1, 3}, {"a", "b", "c"}}, {{1, 1}, {"a", "c"}},
        {{2, 0, 1}, {}},      {{}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(UE::WithoutIndices(abc, c.indices), c.expected);
    EXPECT_EQ(UE::WithoutIndices(abc, {INT_MIN, INT_MAX, 2}), (Strings{"a", "b"}));
}

// The fold starts from the converted default element, then appends each converted element followed
// by the spacer. For "a" and "b" that is "[]", then "[a]" and ",", then "[b]" and ",".
TEST(ArrayHelpers, CombinePutsTheSpacerAfterEveryElement) {
    const UE::Convert<std::string, std::string> bracket = [](std::string t) { return "[" + t + "]"; };
    const UE::OneFromTwo<std::string> concat = [](std::string a, std::string b) { return a + b; };
    EXPECT_EQ(UE::Combine(Strings{"a", "b"}, std::string(","), bracket, concat), "[][a],[b],");
    EXPECT_EQ(UE::Combine(Strings{}, std::string(","), bracket, concat), "[]");  // no spacer

    // Lambdas bind directly; T and U may differ.
    EXPECT_EQ(UE::Combine(
                  Ints{1, 2}, std::string("; "), [](int t) { return std::to_string(t); },
                  [](std::string a, std::string b) { return a + b; }),
              "01; 2; ");
    // The start is 0 * 2 = 0, then 2 + 10 + 4 + 10 + 6 + 10 gives 42.
    EXPECT_EQ(UE::Combine(
                  Ints{1, 2, 3}, 10, [](int t) { return t * 2; }, [](int a, int b) { return a + b; }),
              42);

    // An empty std::function is reported as NullReference, not as the std::bad_function_call that
    // invoking it would raise.
    EXPECT_THROW(UE::Combine(Strings{"a"}, std::string(), UE::Convert<std::string, std::string>(), concat),
                 engine::NullReference);
    EXPECT_THROW(UE::Combine(Strings{"a"}, std::string(), bracket, UE::OneFromTwo<std::string>()),
                 engine::NullReference);
}

// The first occurrence keeps its place, and a repeated add leaves the container as it was.
TEST(ListHelpers, AddIfNotIn) {
    engine::List<std::string> names{"a"};
    UE::AddIfNotIn(names, "b");
    UE::AddIfNotIn(names, "a");
    UE::AddIfNotIn(names, "b");
    EXPECT_EQ(names, (engine::List<std::string>{"a", "b"}));
    Ints plain;
    UE::AddIfNotIn(plain, 0);
    UE::AddIfNotIn(plain, 0);
    EXPECT_EQ(plain, Ints{0});
}

// Covers both outcomes, overwriting an existing key and inserting a new one, on ordered and hashed
// maps.
TEST(DictionaryHelpers, AddOrSet) {
    std::map<std::string, int> ordered{{"a", 1}};
    UE::AddOrSet(ordered, "a", 5);
    UE::AddOrSet(ordered, "b", 2);
    EXPECT_EQ(ordered, (std::map<std::string, int>{{"a", 5}, {"b", 2}}));
    std::unordered_map<int, std::string> hashed;
    UE::AddOrSet(hashed, 3, "x");
    UE::AddOrSet(hashed, 3, "y");
    EXPECT_EQ(hashed, (std::unordered_map<int, std::string>{{3, "y"}}));
}

TEST(SwapHelpers, SwapValuesEvenIntoTheirOwnSources) {
    std::string newA, newB;
    UE::Swap("a", "b", newA, newB);
    EXPECT_EQ(newA, "b");
    EXPECT_EQ(newB, "a");
    std::string x = "x", y = "y";
    // The outputs alias the inputs here, so both values must be held before either output is
    // written; otherwise x would become "y" first and y would then receive "y" again.
    UE::Swap(x, y, x, y);
    EXPECT_EQ(x, "y");
    EXPECT_EQ(y, "x");
}

TEST(SwapHelpers, SwapElementsInPlace) {
    Strings abc{"a", "b", "c"};
    UE::Swap(abc, 0, 2);
    EXPECT_EQ(abc, (Strings{"c", "b", "a"}));
    UE::Swap(abc, 1, 1);
    EXPECT_EQ(abc, (Strings{"c", "b", "a"}));
    // vector<bool> hands out proxy objects instead of bool&, so a swap built on plain element
    // references would not compile for it.
    std::vector<bool> flags{true, false};
    UE::Swap(flags, 0, 1);
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    // Each pair has one valid index and one bad one, and the unchanged array shows that a refused
    // swap moves nothing.
    for (auto [i, j] : {std::pair{0, 3}, std::pair{-1, 0}}) {
        EXPECT_THROW(UE::Swap(abc, i, j), engine::IndexOutOfRange);
        EXPECT_EQ(abc, (Strings{"c", "b", "a"}));
    }
}

// Supplies one field per case: two array types, a float element for numeric conversion, an
// engine::Value element that can hold different types, and a plain int that is not an array.
struct Holder {
    std::vector<int> numbers{1, 2, 3};
    engine::List<std::string> names{"a", "b"};
    std::vector<float> weights{0.5f};
    std::vector<engine::Value> anything{engine::Value(1)};
    int single = 0;
};

// Describes Holder to the reflection layer in RegisterTypes, which FieldOf relies on when it looks
// a field up by name. A new Holder member needs a Field line here before a test can reach it.
class ArrayFieldHelpers : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        engine::Reflect<Holder>("Holder")
            .Field("numbers", &Holder::numbers)
            .Field("names", &Holder::names)
            .Field("weights", &Holder::weights)
            .Field("anything", &Holder::anything)
            .Field("single", &Holder::single);
    }
    const engine::Field* FieldOf(const char* name) { return engine::TypeOf<Holder>().FindField(name); }

    // The message of the IndexOutOfRange that `action` raises.
    template <class F>
    static std::string OutOfRangeMessage(F action) {
        // Other exception types are not caught and fail the test by themselves; when nothing is
        // raised, the placeholder text shows up in the failed comparison.
        try {
            action();
        } catch (const engine::IndexOutOfRange& e) {
            return e.what();
        }
        return "(nothing raised)";
    }

    // GoogleTest builds a new fixture object for each test, so every test starts from Holder's
    // default values.
    Holder holder;
};

// The owner may be given as an object or as a pointer to it, and the out-of-range message carries
// the requested index and the current size.
TEST_F(ArrayFieldHelpers, GetArrayValueReadsArraysAndLists) {
    EXPECT_EQ(UE::GetArrayValue(FieldOf("numbers"), holder, 2).As<int>(), 3);
    EXPECT_EQ(UE::GetArrayValue(FieldOf("names"), &holder, 0).As<std::string>(), "a");
    EXPECT_EQ(OutOfRangeMessage([&] { UE::GetArrayValue(FieldOf("numbers"), holder, 5); }),
              "5 is out of range of array of size 3");
    EXPECT_EQ(OutOfRangeMessage([&] { UE::GetArrayValue(FieldOf("names"), holder, -1); }),
              "-1 is out of range of array of size 2");
}

// The value is converted to the element type of the field: 4.75 becomes 4, the text "-12" becomes
// -12, and 1.5f stored among strings becomes "1.5". An engine::Value element takes the new value
// with its own type, so an int slot can turn into text.
TEST_F(ArrayFieldHelpers, SetArrayValueConvertsToTheElementType) {
    UE::SetArrayValue(FieldOf("numbers"), holder, engine::Value(9), 1);
    EXPECT_EQ(holder.numbers, (Ints{1, 9, 3}));
    UE::SetArrayValue(FieldOf("numbers"), holder, engine::Value(4.75), 0);  // floats truncate
    UE::SetArrayValue(FieldOf("numbers"), &holder, engine::Value("-12"), 2);
    EXPECT_EQ(holder.numbers, (Ints{4, 9, -12}));
    UE::SetArrayValue(FieldOf("weights"), holder, engine::Value(2), 0);
    EXPECT_EQ(holder.weights, std::vector<float>{2.0f});
    UE::SetArrayValue(FieldOf("weights"), holder, engine::Value("0.25"), 0);
    EXPECT_EQ(holder.weights, std::vector<float>{0.25f});
    UE::SetArrayValue(FieldOf("names"), holder, engine::Value(1.5f), 1);
    EXPECT_EQ(holder.names, (engine::List<std::string>{"a", "1.5"}));
    UE::SetArrayValue(FieldOf("anything"), holder, engine::Value(std::string("text")), 0);
    EXPECT_EQ(holder.anything.at(0).As<std::string>(), "text");
}

// Conversion can fail for unparsable text, for 5e10, which is beyond the int range, and for an
// empty Value. The last check shows that no refused write reached the array.
TEST_F(ArrayFieldHelpers, SetArrayValueChangesNothingOnAnError) {
    EXPECT_EQ(OutOfRangeMessage([&] { UE::SetArrayValue(FieldOf("numbers"), holder, engine::Value(1), 3); }),
              "3 is out of range of array of size 3");
    EXPECT_THROW(UE::SetArrayValue(FieldOf("numbers"), holder, engine::Value("many"), 0), engine::InvalidCast);
    EXPECT_THROW(UE::SetArrayValue(FieldOf("numbers"), holder, engine::Value(5e10), 0), engine::InvalidCast);
    EXPECT_THROW(UE::SetArrayValue(FieldOf("numbers"), holder, engine::Value(), 0), engine::InvalidCast);
    EXPECT_EQ(holder.numbers, (Ints{1, 2, 3}));
}

// A field that is not an array is InvalidOperation, while a null field or a null owner is
// NullReference.
TEST_F(ArrayFieldHelpers, BadFieldsAndOwnersAreRefused) {
    EXPECT_THROW(UE::GetArrayValue(FieldOf("single"), holder, 0), engine::InvalidOperation);
    EXPECT_THROW(UE::SetArrayValue(FieldOf("single"), holder, engine::Value(1), 0), engine::InvalidOperation);
    EXPECT_THROW(UE::GetArrayValue(nullptr, holder, 0), engine::NullReference);
    // The cast gives the null a Holder type, so the call still says what kind of owner is meant.
    EXPECT_THROW(UE::GetArrayValue(FieldOf("numbers"), static_cast<const Holder*>(nullptr), 0),
                 engine::NullReference);
    EXPECT_THROW(UE::SetArrayValue(FieldOf("numbers"), static_cast<Holder*>(nullptr), engine::Value(1), 0),
                 engine::NullReference);
    EXPECT_EQ(holder.single, 0);
}

class FolderHelpers : public engine::testing::EngineTest {};

TEST_F(FolderHelpers, GetFilesByExtensionsIgnoresCaseAndSubFolders) {
    // The last extension decides: "d.png.bak" counts as .bak, and "png" has no dot and so no
    // extension. The file under sub must stay out because the listing does not descend.
    for (const char* name : {"a.png", "b.PNG", "c.jpg", "d.png.bak", "png", "sub/e.png"}) WriteFile(name, "x");
    // A directory whose name ends in .png must not be listed as a file.
    std::filesystem::create_directories(TempDir() / "folder.png");
    const std::string dir = std::filesystem::absolute(TempDir()).string();

    EXPECT_EQ(UE::GetFilesByExtensions(TempDir(), {".PNG"}), (Strings{dir + "/a.png", dir + "/b.PNG"}));
    // The result follows the file names, not the order of the requested extensions: .jpg is asked
    // for first, yet c.jpg comes last.
    EXPECT_EQ(UE::GetFilesByExtensions(TempDir(), {".jpg", ".png"}),
              (Strings{dir + "/a.png", dir + "/b.PNG", dir + "/c.jpg"}));
    EXPECT_EQ(UE::GetFilesByExtensions(TempDir(), {".gif"}), Strings{});
    EXPECT_EQ(UE::GetFilesByExtensions(TempDir(), {}), Strings{});
    // Finding no match is a normal result and leaves no log entry, unlike a folder that cannot be
    // listed.
    EXPECT_FALSE(log.Contains("GetFilesByExtensions"));
}

// A missing folder does not throw; the caller gets an empty list, and the log line, which includes
// the path, is what tells it apart from a folder without matches.
TEST_F(FolderHelpers, GetFilesByExtensionsOfAMissingFolderLogsAndFindsNothing) {
    EXPECT_EQ(UE::GetFilesByExtensions(TempDir() / "missing", {".png"}), Strings{});
    EXPECT_TRUE(log.Contains("GetFilesByExtensions: cannot list the folder"));
    EXPECT_TRUE(log.Contains("missing"));
}

}  // namespace
