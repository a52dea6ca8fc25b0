/*
 * Tests the binary object writer and reader against types that the fixture describes through
 * reflection. Some tests write a value and read it back, one decodes the written bytes as CBOR and
 * checks their structure, and the rest alter documents and expect a SerializationError with a
 * given message. Two layouts appear: the class table array [2, classes, objects], which the writer
 * produces, and a keyed map with "format" 1 and "objects", which the reader is also given. In
 * both, shared objects sit in a flat table and refer to each other by index. Registration has to
 * come first, since type names, field order and the serializable mark are all taken from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/binary_serializer.h"
#include "engine/math/vector3.h"
#include "engine/reflect/containers.h"
#include "support/engine_fixture.h"

namespace {

using engine::Reflect;
using engine::TypeOf;
using json = nlohmann::json;
using velmora::BinaryObjectReader;
using velmora::BinaryObjectWriter;
using velmora::SerializableAttribute;
using velmora::SerializationError;
using velmora::SerializationInfo;

// Blue is 7 while its position is 2, so a mix-up of position and underlying value would show up in
// the round trip.
enum class Colour : std::uint8_t { Red, Green, Blue = 7 };

// A type that writes its own named values.
struct SeriV3 {
    float x = 0, y = 0, z = 0;
    // The order of the AddValue calls is the order of the entries in the class table:
    // [["x","Single"],["y","Single"],["z","Single"]]. The recorded type comes from the argument,
    // here float, written as Single.
    void GetObjectData(SerializationInfo& info) const {
        info.AddValue("x", x);
        info.AddValue("y", y);
        info.AddValue("z", z);
    }
    // Values are fetched by name. A missing name raises an error part-way through, after earlier
    // members have already been assigned, so a half-filled object is possible here.
    void SetObjectData(const SerializationInfo& info) {
        x = info.GetValue<float>("x");
        y = info.GetValue<float>("y");
        z = info.GetValue<float>("z");
    }
    friend bool operator==(const SeriV3&, const SeriV3&) = default;
};

// Used both as a nested value and as a map value. Equality is defaulted so that whole maps of
// Inner can be compared in one check.
struct Inner {
    int level = 0;
    std::string name;
    friend bool operator==(const Inner&, const Inner&) = default;
};

// Holds 18 serialized members plus cache. The test of the recorded layout relies on that count and
// on positions in the registration, so a new member means updating its numbers too.
struct Everything {
    int i = 0;
    std::uint8_t small = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float f = 0;
    double d = 0;
    bool flag = false;
    char c = 0;
    std::string s;
    Colour colour = Colour::Red;
    std::vector<int> arr;
    engine::List<std::string> list;
    std::map<std::string, int> table;
    std::map<int, Inner> byId;
    std::optional<int> maybe;
    Inner inner;
    SeriV3 v;
    std::vector<SeriV3> path;
    int cache = 0;  // not serialised
};

// Links are owning pointers, so a graph with a cycle keeps itself alive. Tests that build one have
// to cut the links by hand before the pointers go out of scope.
struct Node {
    std::string name;
    std::shared_ptr<Node> next;
    std::vector<std::shared_ptr<Node>> children;
};

struct Animal {
    // The virtual destructor makes the type polymorphic, which the dynamic cast from Animal to Dog
    // depends on.
    virtual ~Animal() = default;
    int legs = 0;
};
struct Dog : Animal {
    std::string bark;
};
// The base class carries the serializable mark, but that does not extend to Cat: writing one
// through an Animal pointer is expected to fail.
struct Cat : Animal {};  // not marked

// Registered with a field yet without the serializable mark, which shows that being known to
// reflection is not enough to be written.
struct Unmarked {
    int a = 0;
};
// Marked itself, but its member's type is not serializable, so the error must name Vector3 and
// point to HoldsVector.at.
struct HoldsVector {
    engine::Vector3 at;
};
// Large in memory and tiny in a document, because no fields are registered for it. An element
// takes a byte or two when encoded and 4096 bytes once read.
struct Big {
    char bytes[4096] = {};
};
struct ManyBig {
    std::vector<Big> items;
};
// Gives the range checks a target for each narrow kind: an unsigned byte, a float and a 32-bit
// integer.
struct Numbers {
    std::uint8_t small = 0;
    float f = 0;
    int i = 0;
};

class SerializerTest : public engine::testing::EngineTest {
protected:
    // The names given here are the ones that appear in documents and in error messages, so
    // renaming a type or field breaks expected strings further down.
    void RegisterTypes() override {
        engine::ReflectEnum<Colour>("Colour").Value("Red", Colour::Red).Value("Green", Colour::Green).Value("Blue", Colour::Blue);
        // No fields are listed, because the attribute routes SeriV3 through GetObjectData and
        // SetObjectData instead.
        Reflect<SeriV3>("SeriV3").TypeAnnotate(velmora::CustomSerializationAttribute::For<SeriV3>());
        Reflect<Inner>("Inner").TypeAnnotate(SerializableAttribute{}).Field("level", &Inner::level).Field("name", &Inner::name);
        // The order of the Field calls fixes each field's position in the class entry: "i" is 0,
        // "inner" is 15 and "path" is 17. The closing Annotate applies to the field registered
        // just before it, which is cache.
        Reflect<Everything>("Everything")
            .TypeAnnotate(SerializableAttribute{})
            .Field("i", &Everything::i)
            .Field("small", &Everything::small)
            .Field("big", &Everything::big)
            .Field("huge", &Everything::huge)
            .Field("f", &Everything::f)
            .Field("d", &Everything::d)
            .Field("flag", &Everything::flag)
            .Field("c", &Everything::c)
            .Field("s", &Everything::s)
            .Field("colour", &Everything::colour)
            .Field("arr", &Everything::arr)
            .Field("list", &Everything::list)
            .Field("table", &Everything::table)
            .Field("byId", &Everything::byId)
            .Field("maybe", &Everything::maybe)
            .Field("inner", &Everything::inner, engine::Access::NonPublic)
            .Field("v", &Everything::v)
            .Field("path", &Everything::path)
            .Field("cache", &Everything::cache)
            .Annotate(velmora::NonSerializedAttribute{});
        // The order name, next, children matters to the altered documents, which reach these
        // values as items 1, 2 and 3 after the class number.
        Reflect<Node>("Node")
            .TypeAnnotate(SerializableAttribute{})
            .Field("name", &Node::name)
            .Field("next", &Node::next)
            .Field("children", &Node::children);
        Reflect<Animal>("Animal").TypeAnnotate(SerializableAttribute{}).Field("legs", &Animal::legs);
        Reflect<Dog>("Dog").Base<Animal>().TypeAnnotate(SerializableAttribute{}).Field("bark", &Dog::bark);
        Reflect<Cat>("Cat").Base<Animal>();
        Reflect<Unmarked>("Unmarked").Field("a", &Unmarked::a);
        Reflect<HoldsVector>("HoldsVector").TypeAnnotate(SerializableAttribute{}).Field("at", &HoldsVector::at);
        // Without fields the class entry of Big is an empty array, and one element in the class
        // table layout is only its class number, such as [1].
        Reflect<Big>("Big").TypeAnnotate(SerializableAttribute{});
        Reflect<ManyBig>("ManyBig").TypeAnnotate(SerializableAttribute{}).Field("items", &ManyBig::items);
        Reflect<Numbers>("Numbers")
            .TypeAnnotate(SerializableAttribute{})
            .Field("small", &Numbers::small)
            .Field("f", &Numbers::f)
            .Field("i", &Numbers::i);
    }

    // Reads into a fresh default-constructed T, so any value that was not restored shows up as its
    // default. A mismatch of the root type is recorded as a non-fatal failure and the default is
    // returned; a SerializationError passes through to the test.
    template<class T>
    static T RoundTrip(const T& value) {
        const std::string bytes = BinaryObjectWriter::Write(value);
        T out{};
        EXPECT_TRUE(BinaryObjectReader::Read(bytes, TypeOf<T>(), &out).matched);
        return out;
    }

    static json Document(const std::string& bytes) { return json::from_cbor(bytes); }
    // Encodes an altered document again, as a string because that is what the reader is given.
    static std::string Bytes(const json& doc) {
        std::vector<std::uint8_t> b = json::to_cbor(doc);
        return std::string(b.begin(), b.end());
    }
};

// Uses values at the edge of their types, such as 255, INT64_MIN and UINT64_MAX, where a narrower
// or signed intermediate would lose data. The floating point checks are exact, so 0.1f and 1.0 /
// 3.0 must come back bit for bit. An empty string in the list and a negative map key cover further
// edge cases.
TEST_F(SerializerTest, RoundTripsEveryKindOfValue) {
    Everything e;
    e.i = -42;
    e.small = 255;
    e.big = INT64_MIN;
    e.huge = UINT64_MAX;
    e.f = 0.1f;
    e.d = 1.0 / 3.0;
    e.flag = true;
    e.c = 'q';
    e.s = "caf\xc3\xa9";
    e.colour = Colour::Blue;
    e.arr = {3, 1, 2};
    e.list = {"a", "", "c"};
    e.table = {{"x", 1}, {"y", -1}};
    e.byId = {{5, {1, "one"}}, {-2, {2, "two"}}};
    e.maybe = 9;
    e.inner = {7, "deep"};
    e.v = {1.5f, -2, 3};
    e.path = {{1, 2, 3}, {4, 5, 6}};
    e.cache = 99;

    Everything r = RoundTrip(e);
    EXPECT_EQ(r.i, e.i);
    EXPECT_EQ(r.small, e.small);
    EXPECT_EQ(r.big, e.big);
    EXPECT_EQ(r.huge, e.huge);
    EXPECT_EQ(r.f, e.f);
    EXPECT_EQ(r.d, e.d);
    EXPECT_TRUE(r.flag);
    EXPECT_EQ(r.c, 'q');
    EXPECT_EQ(r.s, e.s);
    EXPECT_EQ(r.colour, Colour::Blue);
    EXPECT_EQ(r.arr, e.arr);
    EXPECT_EQ(r.list, e.list);
    EXPECT_EQ(r.table, e.table);
    EXPECT_EQ(r.byId, e.byId);
    EXPECT_EQ(r.maybe, 9);
    EXPECT_EQ(r.inner, e.inner);
    EXPECT_EQ(r.v, e.v);
    EXPECT_EQ(r.path, e.path);
    EXPECT_EQ(r.cache, 0) << "a field marked not to be serialised keeps its default";
}

// Two elements of the same type show what is shared between them and what is repeated. The
// document is [2, classes, objects], and the vector is its single object, since nested values are
// stored inline rather than as objects of their own.
TEST_F(SerializerTest, RecordsTypeNamesFieldNamesOnceAndCustomValues) {
    std::vector<Everything> two(2);
    two[0].v = {1, 2, 3};
    two[1].v = {4, 5, 6};
    two[1].inner.level = 3;
    json doc = Document(BinaryObjectWriter::Write(two));
    ASSERT_EQ(doc.size(), 3u);
    EXPECT_EQ(doc[0], 2) << "the class table layout";
    ASSERT_EQ(doc[2].size(), 1u);
    EXPECT_EQ(doc[2][0][0], "Everything[]");
    // The path is object table, first object, its value (item 1, after the type name), then the
    // element.
    const json& first = doc[2][0][1][0];
    const json& second = doc[2][0][1][1];
    EXPECT_EQ(first[0], second[0]) << "one class entry for both";
    const json& classes = doc[1];
    ASSERT_EQ(classes.size(), 3u) << "Everything, Inner and SeriV3, each once";
    // The first item of a class value is the number of its entry in the class table, so the field
    // names are looked up through it.
    const json& fields = classes[first[0].get<std::size_t>()];
    ASSERT_EQ(fields.size(), 18u);
    EXPECT_EQ(fields[0], "i") << "in declaration order";
    EXPECT_EQ(fields[15], "inner") << "non-public fields are written";
    EXPECT_EQ(std::count(fields.begin(), fields.end(), "cache"), 0);
    // Values are shifted by one against the names because the class number comes first: inner is
    // field 15 but item 16, and v is field 16 but item 17.
    EXPECT_EQ(classes[second[16][0].get<std::size_t>()], json::parse(R"(["level","name"])"));
    EXPECT_EQ(second[16][1], 3);
    const json& v = second[17];
    EXPECT_EQ(classes[v[0].get<std::size_t>()], json::parse(R"([["x","Single"],["y","Single"],["z","Single"]])"));
    // A custom value uses the same form as a field value: the class number, then the bare values.
    // Names and types stay in the class entry.
    EXPECT_EQ(v, json::array({v[0], 4.0, 5.0, 6.0}));
}

// The root may be a container, a string, an enum or a custom type, not just a class with fields.
// The inner empty vector under "b" must survive as an empty entry.
TEST_F(SerializerTest, ValuesOfEveryContainerRootRoundTrip) {
    EXPECT_EQ(RoundTrip(std::vector<int>{1, 2, 3}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(RoundTrip(engine::List<Colour>{Colour::Green, Colour::Red}), (engine::List<Colour>{Colour::Green, Colour::Red}));
    EXPECT_EQ(RoundTrip(std::map<std::string, std::vector<int>>{{"a", {1}}, {"b", {}}}),
              (std::map<std::string, std::vector<int>>{{"a", {1}}, {"b", {}}}));
    EXPECT_EQ(RoundTrip(SeriV3{4, 5, 6}), (SeriV3{4, 5, 6}));
    EXPECT_EQ(RoundTrip(std::string("text")), "text");
    EXPECT_EQ(RoundTrip(Colour::Blue), Colour::Blue);
}

// Node a appears in its own children and b is reached three times from a. The copy must have the
// same identities, not merely equal names, so pointers are compared.
TEST_F(SerializerTest, SharedReferencesAndCyclesAreKept) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->name = "a";
    b->name = "b";
    a->next = b;
    b->next = a;
    a->children = {b, b, a};

    auto r = RoundTrip(a);
    ASSERT_TRUE(r);
    EXPECT_NE(r, a);
    EXPECT_EQ(r->name, "a");
    ASSERT_TRUE(r->next);
    EXPECT_EQ(r->next->name, "b");
    EXPECT_EQ(r->next->next, r) << "the cycle closes on the same object";
    ASSERT_EQ(r->children.size(), 3u);
    EXPECT_EQ(r->children[0], r->next);
    EXPECT_EQ(r->children[1], r->next);
    EXPECT_EQ(r->children[2], r);
    EXPECT_EQ(Document(BinaryObjectWriter::Write(a))[2].size(), 2u) << "each object once";
    // Every link that leads back has to be cut, in the source and in the copy, or the nodes would
    // keep each other alive after the test. In the copy that means the second node's next and the
    // root's children, which contain the root itself.
    a->next.reset();
    b->next.reset();
    a->children.clear();
    r->next->next.reset();
    r->children.clear();
}

// The reader refuses nesting deeper than 96 levels, yet 5000 linked nodes pass, because each link
// is an index into the flat object table and adds no nesting.
TEST_F(SerializerTest, ALongChainNeedsNoDeepNesting) {
    auto head = std::make_shared<Node>();
    Node* tail = head.get();
    for (int i = 0; i < 5000; ++i) {
        tail->next = std::make_shared<Node>();
        tail = tail->next.get();
        tail->name = std::to_string(i);
    }
    auto r = RoundTrip(head);
    int count = 0;
    // Counts links rather than nodes: the head plus 5000 nodes gives 5000 steps before next is
    // null.
    for (Node* n = r.get(); n->next; n = n->next.get()) ++count;
    EXPECT_EQ(count, 5000);
    // Unlink iteratively so that destruction does not recurse 5000 deep.
    for (auto* list : {&head, &r}) {
        // Each step moves the next pointer out of the current node before that node is released,
        // so a node is destroyed with an empty link.
        std::shared_ptr<Node> n = std::move((*list)->next);
        while (n) n = std::move(n->next);
    }
}

// The pointer is declared as Animal, but the object's actual type is what gets recorded, so the
// reader creates a Dog with both the inherited and its own field. A null root is valid too and
// reads back as null.
TEST_F(SerializerTest, ARootKeepsItsRuntimeType) {
    auto dog = std::make_shared<Dog>();
    dog->legs = 4;
    dog->bark = "woof";
    std::shared_ptr<Animal> animal = dog;
    auto r = RoundTrip(animal);
    auto asDog = std::dynamic_pointer_cast<Dog>(r);
    ASSERT_TRUE(asDog);
    EXPECT_EQ(asDog->legs, 4);
    EXPECT_EQ(asDog->bark, "woof");
    EXPECT_EQ(RoundTrip(std::shared_ptr<Node>()), nullptr);
}

// A root of an unexpected type is an ordinary result and not an exception: matched is false and
// typeName tells what was found. This differs from a wrong type deeper in the graph, which raises
// an error.
TEST_F(SerializerTest, ARootOfAnotherTypeIsReportedAndLeavesTheTargetAlone) {
    const std::string bytes = BinaryObjectWriter::Write(Inner{3, "x"});
    Numbers n{1, 2, 3};
    auto result = BinaryObjectReader::Read(bytes, TypeOf<Numbers>(), &n);
    EXPECT_FALSE(result.matched);
    EXPECT_EQ(result.typeName, "Inner");
    EXPECT_EQ(n.i, 3);

    auto dog = std::make_shared<Dog>();
    // Starts non-null so that the last check can tell an untouched target from one that was reset.
    std::shared_ptr<Node> node = std::make_shared<Node>();
    EXPECT_FALSE(BinaryObjectReader::Read(BinaryObjectWriter::Write(dog), TypeOf<std::shared_ptr<Node>>(), &node).matched);
    EXPECT_TRUE(node);
}

TEST_F(SerializerTest, WritingAnUnserialisableTypeNamesItAndWhere) {
    // Compares the whole message, including the location, and fails when the write succeeds. The
    // location starts from the declared type of the root, which is why the Cat case ends in
    // Animal.
    auto expectError = [](auto&& write, const std::string& message) {
        try {
            write();
            ADD_FAILURE() << "wrote";
        } catch (const SerializationError& e) {
            EXPECT_EQ(e.what(), message);
        }
    };
    expectError([] { BinaryObjectWriter::Write(Unmarked{}); }, "Type Unmarked is not serializable (at Unmarked)");
    expectError([] { BinaryObjectWriter::Write(HoldsVector{}); }, "Type Vector3 is not serializable (at HoldsVector.at)");
    auto node = std::make_shared<Node>();
    node->children = {nullptr, nullptr};
    std::shared_ptr<Animal> cat = std::make_shared<Cat>();
    expectError([&] { BinaryObjectWriter::Write(cat); }, "Type Cat is not serializable (at Animal)");
}

// ---- damaged and hostile bytes ---------------------------------------------------------

struct Hostile {
    std::string name;
    std::string bytes;
    std::string fragment;                  // part of the expected message
    const engine::Type* type = nullptr;    // read as; shared_ptr<Node> when null
};

TEST_F(SerializerTest, DamagedAndHostileBytesRaiseTheSerializerError) {
    auto chain = std::make_shared<Node>();
    chain->next = std::make_shared<Node>();
    const std::string good = BinaryObjectWriter::Write(chain);
    const json doc = Document(good);
    // Pins the exact document first, because the alterations below address it by position. In
    // d[2][0][1][2], 2 is the object table, 0 the first object, 1 its value and the last 2 its
    // next, which holds 1, the index of the second object.
    ASSERT_EQ(doc, json::parse(R"([2, [["name", "next", "children"]], [["Node", [0, "", 1, []]], ["Node", [0, "", null, []]]]])"));
    // The same graph in the keyed layout.
    const json keyed = json::parse(R"({"format": 1, "objects": [
        {"type": "Node", "value": {"children": [], "name": "", "next": 1}},
        {"type": "Node", "value": {"children": [], "name": "", "next": null}}]})");
    // Works on a copy, so each case starts from the intact document and differs by one change.
    auto edit = [&](auto change) {
        json d = doc;
        change(d);
        return Bytes(d);
    };
    auto editKeyed = [&](auto change) {
        json d = keyed;
        change(d);
        return Bytes(d);
    };
    // Wraps the given members as a single Numbers root in the keyed layout.
    auto numbers = [](json value) {
        return Bytes(json{{"format", 1}, {"objects", json::array({json{{"type", "Numbers"}, {"value", value}}})}});
    };
    // 0x81 opens a CBOR array of one item, so this is 300 nested arrays around a zero, well past
    // the 96 levels allowed.
    std::string deep(300, '\x81');
    deep += '\0';
    // These three consist of a header with an eight-byte length and no content. The claimed
    // counts, such as 18446744073709551615 items, must be rejected although no bytes follow.
    std::string bigArray = "\x9b\xff\xff\xff\xff\xff\xff\xff\xff";
    std::string bigString = "\x7b\x7f\xff\xff\xff\xff\xff\xff\xff";
    std::string bigMap = "\xbb\x7f\xff\xff\xff\xff\xff\xff\xff";
    // 20000 elements of 4096 bytes need 81920000 bytes, above the budget of 67108864, while the
    // document stays small. The size of the input alone therefore does not bound the memory a read
    // may need.
    json manyBig{{"format", 1}, {"objects", json::array({json{{"type", "ManyBig"}, {"value", {{"items", json::array()}}}}})}};
    for (int i = 0; i < 20000; ++i) manyBig["objects"][0]["value"]["items"].push_back(json::object());
    // Class 0 is ManyBig with its one field and class 1 is Big with none, so each appended [1] is
    // a complete Big.
    json manyBigTable = json::parse(R"([2, [["items"], []], [["ManyBig", [0, []]]]])");
    for (int i = 0; i < 20000; ++i) manyBigTable[2][0][1][1].push_back(json::array({1}));
    // Has three pairs, as many as Node has fields, so the case fails on the kind of entry and not
    // on a count.
    const json named = json::parse(R"([["name", "String"], ["next", "Int32"], ["children", "Int32"]])");

    // The fragments also fix where an error is reported. An unknown type name on object 1 is
    // blamed on the reference that leads to it, Node (object 0).next, while a malformed entry is
    // blamed on object 1 itself. Numbers must be range-checked and not wrapped: 4294967296 cut to
    // 32 bits would silently become 0.
    const std::vector<Hostile> cases = {
        {"empty", "", "no bytes"},
        {"truncated", good.substr(0, good.size() / 2), "Damaged object data: "},
        {"truncated header", good.substr(0, 1), "an array of 3 items with 0 bytes left (at byte 1)"},
        {"trailing bytes", good + std::string(1, '\0'), "1 bytes after the end"},
        {"neither array nor map", "\x01", "the document is neither an array nor a map (at the document)"},
        // The class table layout.
        {"other layout", edit([](json& d) { d[0] = 3; }), "not object data of layout 2 (at the document)"},
        {"extra item", edit([](json& d) { d.push_back(1); }), "an array of 4 items where [layout, classes, objects] is expected"},
        {"no class table", edit([](json& d) { d[1] = 1; }), "no class table"},
        {"no object table", edit([](json& d) { d[2] = json::object(); }), "no object table"},
        {"class entry not an array", edit([](json& d) { d[1][0] = "name"; }), "not a class entry (at class 0)"},
        {"field name of another kind", edit([](json& d) { d[1][0][1] = 5; }),
         "neither a field name nor a [name, type name] pair (at class 0[1])"},
        {"names and named values mixed", edit([](json& d) { d[1][0][1] = json::array({"next", "Node"}); }),
         "field names and named values in one class entry (at class 0[1])"},
        {"entry without type", edit([](json& d) { d[2][1] = json::array({d[2][1][1]}); }), "not an object entry (at object 1)"},
        {"type name not text", edit([](json& d) { d[2][1][0] = 7; }), "no type name (at object 1)"},
        {"unknown type", edit([](json& d) { d[2][1][0] = "Nope"; }), "unknown type 'Nope' (at Node (object 0).next)"},
        {"type name too long", edit([](json& d) { d[2][1][0] = std::string(300, 'N'); }), "a type name of 300 bytes"},
        {"type of another branch", edit([](json& d) { d[2][1][0] = "Inner"; }), "an object of type Inner where Node is expected"},
        {"reference out of range", edit([](json& d) { d[2][0][1][2] = 5; }), "reference to object 5 of 2 (at Node (object 0).next)"},
        {"negative reference", edit([](json& d) { d[2][0][1][2] = -1; }), "reference to object -1"},
        {"class value not an array", edit([](json& d) { d[2][1][1] = "x"; }), "expected a class value for Node (at Node (object 1))"},
        {"class number out of range", edit([](json& d) { d[2][1][1][0] = 4; }), "class 4 of 1 (at Node (object 1))"},
        {"class number of another kind", edit([](json& d) { d[2][1][1][0] = "0"; }), "expected a class value for Node"},
        {"a value too few", edit([](json& d) { d[2][1][1].erase(3); }), "a value of 2 items for class 0 of 3"},
        {"unknown field", edit([](json& d) { d[1][0][2] = "bogus"; }),
         "type Node has no serialized field 'bogus' (at Node (object 0).bogus)"},
        {"array of another kind", edit([](json& d) { d[2][0][1][3] = 3; }), "expected an array for Node[] (at Node (object 0).children)"},
        {"named values for fields", edit([&](json& d) { d[1][0] = named; }),
         "class 0 holds named values where the fields of Node are expected"},
        {"memory budget, class table", Bytes(manyBigTable), "more than 67108864 bytes of memory", &TypeOf<ManyBig>()},
        // The keyed layout.
        {"other format", editKeyed([](json& d) { d["format"] = 2; }), "not object data of format 1"},
        {"extra member", editKeyed([](json& d) { d["extra"] = 1; }), "unexpected member 'extra'"},
        {"no table", Bytes(json{{"format", 1}}), "no object table"},
        {"keyed entry without type", editKeyed([](json& d) { d["objects"][1].erase("type"); }), "not an object entry"},
        {"keyed unknown type", editKeyed([](json& d) { d["objects"][1]["type"] = "Nope"; }), "unknown type 'Nope' (at Node (object 0).next)"},
        {"keyed type name too long", editKeyed([](json& d) { d["objects"][1]["type"] = std::string(300, 'N'); }), "a type name of 300 bytes"},
        {"unserialisable type", editKeyed([](json& d) { d["objects"][1]["type"] = "Unmarked"; }), "an object of type Unmarked where Node is expected"},
        {"keyed type of another branch", editKeyed([](json& d) { d["objects"][1]["type"] = "Inner"; }), "an object of type Inner where Node is expected"},
        {"engine type", editKeyed([](json& d) { d["objects"][1]["type"] = "Vector3"; }), "where Node is expected"},
        {"keyed reference out of range", editKeyed([](json& d) { d["objects"][0]["value"]["next"] = 5; }), "reference to object 5 of 2"},
        {"keyed negative reference", editKeyed([](json& d) { d["objects"][0]["value"]["next"] = -1; }), "reference to object -1"},
        {"reference of wrong kind", editKeyed([](json& d) { d["objects"][0]["value"]["next"] = "1"; }), "expected an object reference for Node"},
        {"keyed unknown field", editKeyed([](json& d) { d["objects"][0]["value"]["bogus"] = 1; }), "type Node has no serialized field 'bogus'"},
        {"keyed array of wrong kind", editKeyed([](json& d) { d["objects"][0]["value"]["children"] = 3; }), "expected an array for Node[]"},
        {"integer out of range", numbers({{"small", 300}}), "300 is out of range for Byte", &TypeOf<Numbers>()},
        {"negative into unsigned", numbers({{"small", -1}}), "-1 is out of range for Byte", &TypeOf<Numbers>()},
        {"int32 overflow", numbers({{"i", 4294967296LL}}), "4294967296 is out of range for Int32", &TypeOf<Numbers>()},
        {"float out of range", numbers({{"f", 1e300}}), "number out of range for Single", &TypeOf<Numbers>()},
        {"text for a number", numbers({{"i", "1"}}), "expected an integer for Int32", &TypeOf<Numbers>()},
        {"huge array count", bigArray, "an array of 18446744073709551615 items with 0 bytes left"},
        {"huge string length", bigString, "a string of 9223372036854775807 bytes"},
        {"huge map count", bigMap, "a map of 9223372036854775807 entries"},
        {"deep nesting", deep, "nested deeper than 96 levels"},
        {"indefinite length", "\x9f\x01\xff", "indefinite length items are not used"},
        {"tag", "\xc1\x01", "tags are not used"},
        {"undefined", "\xf7", "unsupported simple value"},
        {"memory budget", Bytes(manyBig), "more than 67108864 bytes of memory", &TypeOf<ManyBig>()},
        {"too large", std::string(velmora::SerializationLimits::kMaxBytes + 1, '\0'), "exceeds the limit"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Type& type = c.type ? *c.type : TypeOf<std::shared_ptr<Node>>();
        // The target's type is known only at run time, so a default value of that type is created
        // and the reader gets a pointer to its storage.
        engine::Value out = engine::Value::Default(type);
        try {
            // The result is ignored, since each case must throw. An exception of another type is
            // not caught here and would end the test as failed.
            BinaryObjectReader::Read(c.bytes, type, out.Data());
            ADD_FAILURE() << "read without an error";
        } catch (const SerializationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        // Only the default case holds a shared_ptr<Node>, so the check that nothing was stored is
        // limited to it.
        if (c.type == nullptr) {
            EXPECT_EQ(out.As<std::shared_ptr<Node>>(), nullptr) << "nothing is stored from damaged data";
        }
    }
}

TEST_F(SerializerTest, AFailedReadFreesTheCyclesItMade) {
    // Under the leak checker: objects already linked into a cycle are released on failure,
    // here by a last field that cannot be read after "next" closed the cycle.
    auto a = std::make_shared<Node>();
    a->next = std::make_shared<Node>();
    a->next->next = a;
    json table = Document(BinaryObjectWriter::Write(a));
    // Cuts the source's own cycle, so that a leak found here can come only from the reader.
    a->next->next.reset();
    // Item 3 is children of the second object. Its next, item 2, comes earlier and already points
    // back to object 0 when the bad value is reached.
    table[2][1][1][3] = 3;
    // Keys of a json object are kept sorted, so the unknown member "zzz" is encoded after "next"
    // and is met once the cycle is closed.
    const json keyed = json::parse(R"({"format": 1, "objects": [
        {"type": "Node", "value": {"next": 1}}, {"type": "Node", "value": {"next": 0, "zzz": 1}}]})");
    for (const json& doc : {table, keyed}) {
        SCOPED_TRACE(doc.dump());
        std::shared_ptr<Node> out;
        EXPECT_THROW(BinaryObjectReader::Read(Bytes(doc), TypeOf<std::shared_ptr<Node>>(), &out), SerializationError);
        EXPECT_EQ(out, nullptr);
    }

    // In both documents object 0 refers to itself. That works when the root is read as a
    // shared_ptr, but a Node read by value lives in the caller's storage and has no shared owner
    // to hand out, so the reader must refuse.
    const json byValue[] = {json::parse(R"([2, [["next"]], [["Node", [0, 0]]]])"),
                            json::parse(R"({"format": 1, "objects": [{"type": "Node", "value": {"next": 0}}]})")};
    for (const json& doc : byValue) {
        Node root;
        try {
            BinaryObjectReader::Read(Bytes(doc), TypeOf<Node>(), &root);
            ADD_FAILURE() << "a root read by value cannot be referred to";
        } catch (const SerializationError& e) {
            EXPECT_NE(std::string(e.what()).find("reference to the root value"), std::string::npos) << e.what();
        }
    }
}

TEST_F(SerializerTest, DamagedNumbersAndCustomValuesRaiseTheSerializerError) {
    // In the keyed layout a custom value is a list of [name, type, value] entries, each carrying
    // its own type name.
    auto v3 = [](json values) {
        return Bytes(json{{"format", 1}, {"objects", json::array({json{{"type", "SeriV3"}, {"value", values}}})}});
    };
    // One SeriV3 in the class table layout: its class entry, then its values.
    auto table = [](const char* entry, json values) {
        // Puts the class number in front, so {1.0, 2.0} becomes [0, 1.0, 2.0], matching the single
        // class entry at index 0.
        values.insert(values.begin(), 0);
        return Bytes(json::array({2, json::array({json::parse(entry)}), json::array({json::array({"SeriV3", values})})}));
    };
    // Some faults lie in the document, such as a name given twice. Others surface only when
    // SetObjectData asks for a value: text stored for x is well formed, but cannot be read as
    // Single.
    const std::vector<Hostile> cases = {
        {"missing value", v3(json::parse(R"([["x","Single",1.0],["y","Single",2.0]])")), "Member 'z' was not found"},
        {"unknown value type", v3(json::parse(R"([["x","Nope",1.0]])")), "unknown type 'Nope'"},
        {"value given twice", v3(json::parse(R"([["x","Single",1.0],["x","Single",1.0]])")), "value 'x' given twice"},
        {"malformed entry", v3(json::parse(R"([["x",1.0]])")), "expected a [name, type, value] entry"},
        {"unserialisable value type", v3(json::parse(R"([["x","Unmarked",{}]])")), "type Unmarked is not serializable"},
        {"value not convertible", v3(json::parse(R"([["x","String","a"],["y","Single",1.0],["z","Single",1.0]])")),
         "Member 'x' of type String cannot be read as Single"},
        {"class table: missing value", table(R"([["x","Single"],["y","Single"]])", {1.0, 2.0}), "Member 'z' was not found"},
        {"class table: unknown value type", table(R"([["x","Nope"]])", {1.0}), "unknown type 'Nope' (at SeriV3 (object 0).x)"},
        {"class table: value given twice", table(R"([["x","Single"],["y","Single"],["x","Single"]])", {1.0, 2.0, 3.0}),
         "value 'x' given twice"},
        {"class table: unserialisable value type", table(R"([["x","Unmarked"]])", {json::object()}), "type Unmarked is not serializable"},
        {"class table: type name too long", table((R"([["x",")" + std::string(300, 'N') + R"("]])").c_str(), {1.0}),
         "a type name of 300 bytes"},
        {"class table: value not convertible", table(R"([["x","String"],["y","Single"],["z","Single"]])", {"a", 1.0, 1.0}),
         "Member 'x' of type String cannot be read as Single"},
        {"class table: field names", table(R"(["x","y","z"])", {1.0, 2.0, 3.0}),
         "class 0 holds field names where the named values of SeriV3 are expected"},
        {"class table: a value too many", table(R"([["x","Single"]])", {1.0, 2.0}), "a value of 2 items for class 0 of 1"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        // The nines are a marker for an untouched target. With z missing, SetObjectData has x and
        // y before it fails, so filling this object directly would leave 1, 2, 9; the final check
        // requires 9, 9, 9.
        SeriV3 out{9, 9, 9};
        try {
            BinaryObjectReader::Read(c.bytes, TypeOf<SeriV3>(), &out);
            ADD_FAILURE() << "read without an error";
        } catch (const SerializationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        EXPECT_EQ(out, (SeriV3{9, 9, 9}));
    }
}

}  // namespace
