// The exact bytes the object serialiser writes. Stored preference entries and object files
// depend on them, so every encoding choice is pinned here: the class table (each class's
// field names once, in declaration order), the smallest integer and length headers, floats
// in the shortest exact form with half-precision NaN and infinities, and object numbers in
// the order the fields are declared. The same values in the keyed layout written before the
// class table (fields by name in every object, in byte order) are pinned beside them and
// must keep reading to the same objects.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/binary_serializer.h"
#include "support/engine_fixture.h"

namespace {

using engine::Reflect;
using engine::TypeOf;
using velmora::BinaryObjectReader;
using velmora::BinaryObjectWriter;
using velmora::SerializableAttribute;
using velmora::SerializationInfo;

// Enums are stored by number, not by name. Dark needs two bytes and becomes 19 01 2c (300);
// Offset's Back becomes 38 1d, the CBOR form of -30, which is -1 minus 29.
enum class Shade : std::uint16_t { Light = 1, Dark = 300 };
enum class Offset : std::int8_t { Back = -30, Front = 20 };

// No fields are reflected for this type; the two methods stand in for them. They must use the same
// names, since values are looked up by name on reading. In the class table the entry for such a
// type pairs each name with its value's type, so x is listed as "x", "Single".
struct Point {
    float x = 0, y = 0;
    void GetObjectData(SerializationInfo& info) const {
        info.AddValue("x", x);
        info.AddValue("y", y);
    }
    void SetObjectData(const SerializationInfo& info) {
        x = info.GetValue<float>("x");
        y = info.GetValue<float>("y");
    }
};

// Fields declared out of byte order, so that writing must sort them.
struct Scalars {
    // Declared first, so it heads the row in the class table layout. The keyed bytes follow the
    // byte order of the names instead: Mid, a, alpha, b and so on, with the capital first, and
    // zeta comes last.
    std::int32_t zeta = 0;
    std::int64_t alpha = 0;
    std::uint64_t Mid = 0;
    std::int8_t b = 0;
    std::uint8_t a = 0;
    // Written as a number rather than as text: 'A' becomes 18 41 (65) and '\xff' becomes 20, which
    // is -1.
    char ch = 0;
    bool yes = false;
    Shade shade = Shade::Light;
    Offset offset = Offset::Front;
};

// The width in the data depends on the value and not on the field type, so wide can come out
// shorter than single: in the "exact floats" case 0.1f takes five bytes and the double 0.5 takes
// three.
struct Floats {
    float single = 0;
    double wide = 0;
};

struct Containers {
    std::string text;
    std::vector<std::int32_t> numbers;
    std::map<std::string, std::int32_t> table;
    std::optional<std::int32_t> none;
    std::optional<std::string> some;
    Point point;
};

// References met in declaration order ("z" first) take the lower object numbers.
struct Link {
    std::string tag;
    // As z is numbered before a, the root in the cases holds 01 for z and 02 for a.
    std::shared_ptr<Link> z;
    std::shared_ptr<Link> a;
};

// The virtual destructor makes the type polymorphic, so a pointer to Base can be written under the
// name of the object it really points to.
struct Base {
    virtual ~Base() = default;
    std::int32_t id = 0;
};
// Inherited fields come first: the class entry reads id, then extra, so the row is 00, 07, "more".
// The keyed bytes sort by name and put extra first.
struct Derived : Base {
    std::string extra;
};

// Fields declared out of key order, nesting without limit.
struct Tree {
    std::vector<Tree> zeta;
    std::vector<Tree> alpha;
};

// Field names shared with Tree, for data that gives both types one class number.
struct Grove {
    std::vector<Tree> zeta;
    // Same name as Tree's alpha but a number instead of a list, so a value read with the other
    // type's field would not fit.
    std::int32_t alpha = 0;
};

// A custom-serialised type that writes and reads another object with the serialiser itself.
struct Envelope {
    Floats inner;
    // The inner object is stored as a string holding a complete document of its own, so a second
    // write starts while the outer one is still running. Reading does the same in reverse.
    void GetObjectData(SerializationInfo& info) const { info.AddValue("inner", BinaryObjectWriter::Write(inner)); }
    void SetObjectData(const SerializationInfo& info) {
        const auto bytes = info.GetValue<std::string>("inner");
        // Read reports another type through matched, so the answer has to be turned into an error
        // here or the mismatch would go unnoticed.
        if (!BinaryObjectReader::Read(bytes, TypeOf<Floats>(), &inner).matched) throw velmora::SerializationError("not Floats");
    }
};

class SerializerBytesTest : public engine::testing::EngineTest {
protected:
    // The order of the Field calls is the order of the names in a class entry, so changing it
    // changes the pinned bytes. Point and Envelope register no fields because their own methods
    // supply the data. Derived names Base in order to inherit id.
    void RegisterTypes() override {
        engine::ReflectEnum<Shade>("Shade").Value("Light", Shade::Light).Value("Dark", Shade::Dark);
        engine::ReflectEnum<Offset>("Offset").Value("Back", Offset::Back).Value("Front", Offset::Front);
        Reflect<Point>("Point").TypeAnnotate(velmora::CustomSerializationAttribute::For<Point>());
        Reflect<Scalars>("Scalars")
            .TypeAnnotate(SerializableAttribute{})
            .Field("zeta", &Scalars::zeta)
            .Field("alpha", &Scalars::alpha)
            .Field("Mid", &Scalars::Mid)
            .Field("b", &Scalars::b)
            .Field("a", &Scalars::a)
            .Field("ch", &Scalars::ch)
            .Field("yes", &Scalars::yes)
            .Field("shade", &Scalars::shade)
            .Field("offset", &Scalars::offset);
        Reflect<Floats>("Floats").TypeAnnotate(SerializableAttribute{}).Field("single", &Floats::single).Field("wide", &Floats::wide);
        Reflect<Containers>("Containers")
            .TypeAnnotate(SerializableAttribute{})
            .Field("text", &Containers::text)
            .Field("numbers", &Containers::numbers)
            .Field("table", &Containers::table)
            .Field("none", &Containers::none)
            .Field("some", &Containers::some)
            .Field("point", &Containers::point);
        Reflect<Link>("Link")
            .TypeAnnotate(SerializableAttribute{})
            .Field("tag", &Link::tag)
            .Field("z", &Link::z)
            .Field("a", &Link::a);
        Reflect<Tree>("Tree").TypeAnnotate(SerializableAttribute{}).Field("zeta", &Tree::zeta).Field("alpha", &Tree::alpha);
        Reflect<Grove>("Grove").TypeAnnotate(SerializableAttribute{}).Field("zeta", &Grove::zeta).Field("alpha", &Grove::alpha);
        Reflect<Envelope>("Envelope").TypeAnnotate(velmora::CustomSerializationAttribute::For<Envelope>());
        Reflect<Base>("Base").TypeAnnotate(SerializableAttribute{}).Field("id", &Base::id);
        Reflect<Derived>("Derived").Base<Base>().TypeAnnotate(SerializableAttribute{}).Field("extra", &Derived::extra);
    }

    // The loop variable is unsigned because a plain char can be negative, and shifting it would
    // give an index outside the digits. Byte 0x83 gives the digits 8 and 3.
    static std::string Hex(const std::string& bytes) {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string out;
        for (unsigned char c : bytes) {
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
        return out;
    }

    // Takes digits in pairs, so "83" becomes one byte of value 131. An empty text gives no bytes,
    // and a single digit left at the end is dropped.
    static std::string FromHex(const std::string& hex) {
        std::string bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        }
        return bytes;
    }
};

// `hex` is what writing gives now; `keyed` the same values as the keyed layout stored them,
// which `reread` reads and writes again.
struct Golden {
    std::string name;
    std::function<std::string()> write;
    std::string hex;
    std::string keyed;
    std::function<std::string(const std::string&)> reread;
};

// Reads `bytes` as a T and writes what was read.
template<class T>
std::string Rewrite(const std::string& bytes) {
    T out{};
    // Turned into hex, this text cannot equal an expected value, since those begin with 83, so a
    // mismatch fails the case with a visible difference.
    if (!BinaryObjectReader::Read(bytes, TypeOf<T>(), &out).matched) return "another type";
    return BinaryObjectWriter::Write(out);
}

// Links are read through a shared pointer, because objects that refer to each other must keep
// their identity. The write comes before the cycle is cut, otherwise the reference back to the
// root would be written as null. A null root skips the cut.
std::string RewriteLinks(const std::string& bytes) {
    std::shared_ptr<Link> root;
    BinaryObjectReader::Read(bytes, TypeOf<std::shared_ptr<Link>>(), &root);
    std::string again = BinaryObjectWriter::Write(root);
    if (root && root->z) root->z->z.reset();  // no cycle left to leak
    return again;
}

class StoredBytesTest : public SerializerBytesTest {
protected:
    static std::vector<Golden> Cases();
};

TEST_F(StoredBytesTest, WritesTheStoredByteFormat) {
    for (const Golden& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(c.write()), c.hex);
    }
}

TEST_F(StoredBytesTest, BytesOfTheKeyedLayoutReadToTheSameObjects) {
    for (const Golden& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The keyed bytes are read into an object and written again; the result has to equal the
        // current bytes, not the keyed ones. This compares whole objects without needing equality
        // on their types, and it works for NaN too.
        EXPECT_EQ(Hex(c.reread(FromHex(c.keyed))), c.hex);
    }
}

std::vector<Golden> StoredBytesTest::Cases() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // yes, shade and offset stay fixed, which is why the three integer cases end in the same f5 19
    // 01 2c 38 1d.
    auto scalars = [](std::int32_t zeta, std::int64_t alpha, std::uint64_t mid, std::int8_t b, std::uint8_t a, char ch) {
        Scalars s;
        s.zeta = zeta;
        s.alpha = alpha;
        s.Mid = mid;
        s.b = b;
        s.a = a;
        s.ch = ch;
        s.yes = true;
        s.shade = Shade::Dark;
        s.offset = Offset::Back;
        return BinaryObjectWriter::Write(s);
    };
    auto floats = [](float single, double wide) { return BinaryObjectWriter::Write(Floats{single, wide}); };
    // The current bytes start with 83 02: an array of three holding the layout number 2, the class
    // entries and the objects. In the first case 89 opens nine field names, 82 the object's pair
    // of type name and row, and 8a the row's ten items: class number 0 and nine values. There zeta
    // = 23 fits in the header byte 17 and alpha = -24 in 37, but Mid = 24 needs a second byte, 18
    // 18. The keyed layout has no class numbers and spells out the names in each object.
    return {
        {"one-byte integers", [=] { return scalars(23, -24, 24, -25, 255, 'A'); },
         "83028189647a65746165616c706861634d69646162616162636863796573657368616465666f66667365748182675363"
         "616c6172738a0017371818381818ff1841f519012c381d",
         "a266666f726d617401676f626a6563747381a26474797065675363616c6172736576616c7565a9634d69641818616118"
         "ff65616c70686137616238186263681841666f6666736574381d65736861646519012c63796573f5647a65746117",
         Rewrite<Scalars>},
        {"wider integers", [=] { return scalars(65536, -257, 4294967296ull, -128, 0, '\xff'); },
         "83028189647a65746165616c706861634d69646162616162636863796573657368616465666f66667365748182675363"
         "616c6172738a001a000100003901001b0000000100000000387f0020f519012c381d",
         "a266666f726d617401676f626a6563747381a26474797065675363616c6172736576616c7565a9634d69641b00000001"
         "0000000061610065616c7068613901006162387f62636820666f6666736574381d65736861646519012c63796573f564"
         "7a6574611a00010000",
         Rewrite<Scalars>},
        {"extreme integers", [=] { return scalars(INT32_MIN, INT64_MIN, UINT64_MAX, 127, 128, 0); },
         "83028189647a65746165616c706861634d69646162616162636863796573657368616465666f66667365748182675363"
         "616c6172738a003a7fffffff3b7fffffffffffffff1bffffffffffffffff187f188000f519012c381d",
         "a266666f726d617401676f626a6563747381a26474797065675363616c6172736576616c7565a9634d69641bffffffff"
         "ffffffff6161188065616c7068613b7fffffffffffffff6162187f62636800666f6666736574381d6573686164651901"
         "2c63796573f5647a6574613a7fffffff",
         Rewrite<Scalars>},
        {"exact floats", [=] { return floats(0.1f, 0.5); },
         "830281826673696e676c656477696465818266466c6f6174738300fa3dcccccdf93800",
         "a266666f726d617401676f626a6563747381a2647479706566466c6f6174736576616c7565a26673696e676c65fa3dcc"
         "cccd6477696465fa3f000000",
         Rewrite<Floats>},
        {"inexact double", [=] { return floats(-0.0f, 0.1); },
         "830281826673696e676c656477696465818266466c6f6174738300f98000fb3fb999999999999a",
         "a266666f726d617401676f626a6563747381a2647479706566466c6f6174736576616c7565a26673696e676c65fa8000"
         "00006477696465fb3fb999999999999a",
         Rewrite<Floats>},
        {"double out of single range", [=] { return floats(3.4e38f, 1e300); },
         "830281826673696e676c656477696465818266466c6f6174738300fa7f7fc99efb7e37e43c8800759c",
         "a266666f726d617401676f626a6563747381a2647479706566466c6f6174736576616c7565a26673696e676c65fa7f7f"
         "c99e6477696465fb7e37e43c8800759c",
         Rewrite<Floats>},
        {"not a number", [=] { return floats(static_cast<float>(nan), nan); },
         "830281826673696e676c656477696465818266466c6f6174738300f97e00f97e00",
         "a266666f726d617401676f626a6563747381a2647479706566466c6f6174736576616c7565a26673696e676c65f97e00"
         "6477696465f97e00",
         Rewrite<Floats>},
        {"infinities", [=] { return floats(static_cast<float>(inf), -inf); },
         "830281826673696e676c656477696465818266466c6f6174738300f97c00f9fc00",
         "a266666f726d617401676f626a6563747381a2647479706566466c6f6174736576616c7565a26673696e676c65f97c00"
         "6477696465f9fc00",
         Rewrite<Floats>},
        {"containers",
         [] {
             Containers c;
             // Lengths up to 23 fit in the header byte; 30 and the count of 25 below need one
             // more, giving 78 1e and 98 19.
             c.text = std::string(30, 't');
             // Runs from -3000 (39 0b b7) through 0 (00) to 21000 (19 52 08), so one list mixes
             // signs and header sizes.
             for (int i = 0; i < 25; ++i) c.numbers.push_back(i * 1000 - 3000);
             // std::map orders its keys, so "a" is written before "b" although it is given second.
             c.table = {{"b", 2}, {"a", -1}};
             c.some = "s";
             c.point = {1.5f, -2};
             return BinaryObjectWriter::Write(c);
         },
         "830282866474657874676e756d62657273657461626c65646e6f6e6564736f6d6565706f696e74828261786653696e67"
         "6c658261796653696e676c6581826a436f6e7461696e6572738700781e74747474747474747474747474747474747474"
         "74747474747474747474749819390bb73907cf3903e7001903e81907d0190bb8190fa0191388191770191b58191f4019"
         "2328192710192af8192ee01932c81936b0193a98193e80194268194650194a38194e20195208828261612082616202f6"
         "61738301f93e00f9c000",
         "a266666f726d617401676f626a6563747381a264747970656a436f6e7461696e6572736576616c7565a6646e6f6e65f6"
         "676e756d626572739819390bb73907cf3903e7001903e81907d0190bb8190fa0191388191770191b58191f4019232819"
         "2710192af8192ee01932c81936b0193a98193e80194268194650194a38194e2019520865706f696e7482836178665369"
         "6e676c65fa3fc000008361796653696e676c65fac000000064736f6d656173657461626c658282616120826162026474"
         "657874781e747474747474747474747474747474747474747474747474747474747474",
         Rewrite<Containers>},
        {"long text", [] { return BinaryObjectWriter::Write(std::string(300, 'x')); },
         "830280818266537472696e6779012c787878787878787878787878787878787878787878787878787878787878787878"
         "787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878"
         "787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878"
         "787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878"
         "787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878"
         "787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878"
         "787878787878787878787878787878787878787878787878787878",
         "a266666f726d617401676f626a6563747381a2647479706566537472696e676576616c756579012c7878787878787878"
         "787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878"
         "787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878"
         "787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878"
         "787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878"
         "787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878"
         "787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878787878"
         "78787878",
         Rewrite<std::string>},
        {"references in declaration order",
         [] {
             auto root = std::make_shared<Link>();
             root->tag = "root";
             root->z = std::make_shared<Link>();
             root->z->tag = "z";
             root->a = std::make_shared<Link>();
             root->a->tag = "a";
             // The object in z is reachable twice but stored once: root->z and this field both
             // hold number 1.
             root->a->a = root->z;
             // Closes a cycle; the back reference is written as 00, the number of the root,
             // instead of nesting the root again.
             root->z->z = root;
             const std::string bytes = BinaryObjectWriter::Write(root);
             root->z->z.reset();  // no cycle left to leak
             return bytes;
         },
         "8302818363746167617a61618382644c696e6b840064726f6f74010282644c696e6b8400617a00f682644c696e6b8400"
         "6161f601",
         "a266666f726d617401676f626a6563747383a26474797065644c696e6b6576616c7565a36161026374616764726f6f74"
         "617a01a26474797065644c696e6b6576616c7565a36161f663746167617a617a00a26474797065644c696e6b6576616c"
         "7565a3616101637461676161617af6",
         RewriteLinks},
        {"null root", [] { return BinaryObjectWriter::Write(std::shared_ptr<Link>()); },
         "83028080",
         "a266666f726d617401676f626a6563747380",
         RewriteLinks},
        {"derived root",
         [] {
             auto d = std::make_shared<Derived>();
             d->id = 7;
             d->extra = "more";
             std::shared_ptr<Base> b = d;
             return BinaryObjectWriter::Write(b);
         },
         "8302818262696465657874726181826744657269766564830007646d6f7265",
         "a266666f726d617401676f626a6563747381a2647479706567446572697665646576616c7565a2656578747261646d6f"
         "726562696407",
         Rewrite<std::shared_ptr<Base>>},
    };
}

// Data written by other CBOR writers stays readable: longer headers than needed, half and
// double floats, map keys in any order, and a repeated key (the last one counts). In the
// class table layout the class entry's names decide where each value goes: fields in
// another order, a field the data lacks (it keeps its default), a name given twice.
struct Lenient {
    std::string name;
    std::string hex;
    Floats expected;
};

TEST_F(SerializerBytesTest, ReadsEveryEncodingOfTheSameValues) {
    // {"format": 1, "objects": [{"type": "Floats", "value": ...}]} around the value's bytes.
    auto document = [](const std::string& value) {
        return "a266666f726d617401676f626a6563747381a2647479706566466c6f6174736576616c7565" + value;
    };
    // [2, [<class entry>], [["Floats", <value>]]].
    auto table = [](const std::string& entry, const std::string& value) {
        // Entry and row must agree: the name at position n in the entry describes item n + 1 of
        // the row, as item 0 is the class number. With the entry "wide", "single" and the row 83
        // 00 f93800 f93e00, 0.5 goes to wide and 1.5 to single.
        return "830281" + entry + "818266466c6f617473" + value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The half float 0001 is the smallest positive one, 2 to the power -24. Where single is given
    // twice it appears as 1 and then 2, and 2 is expected. The wide headers spell a count of 3 as
    // 9a 00 00 00 03 where 83 would do.
    const std::vector<Lenient> cases = {
        {"half floats", document("a26673696e676c65f93e006477696465f9c100"), {1.5f, -2.5}},
        {"half infinity and subnormal", document("a26673696e676c65f97c006477696465f90001"), {static_cast<float>(inf), std::ldexp(1.0, -24)}},
        {"double for a single", document("a26673696e676c65fb3ff80000000000006477696465fa3f000000"), {1.5f, 0.5}},
        {"keys out of order", document("a26477696465fa3f0000006673696e676c65fa3fc00000"), {1.5f, 0.5}},
        {"a repeated key", document("a36673696e676c65fa3f8000006477696465fa3f0000006673696e676c65fa40000000"), {2.0f, 0.5}},
        {"class table: fields in another order", table("826477696465" "6673696e676c65", "8300f93800f93e00"), {1.5f, 0.5}},
        {"class table: a field the data lacks", table("816477696465", "8200f93800"), {0, 0.5}},
        {"class table: a name given twice", table("836673696e676c65" "6477696465" "6673696e676c65", "8400f93c00f93800f94000"),
         {2.0f, 0.5}},
        {"class table: wide headers and singles",
         "9a00000003" "1b0000000000000002" "9a00000001" "9a00000002" "7a0000000673696e676c65" "7a0000000477696465" "9a00000001"
         "9a00000002" "66466c6f617473" "9a00000003" "1b0000000000000000" "fa3fc00000" "fb3fe0000000000000",
         {1.5f, 0.5}},
        {"document keys out of order and wide",
         "a2676f626a65637473990001a26576616c7565a0647479706566466c6f61747366666f726d61741b0000000000000001",
         {0, 0}},
    };
    for (const Lenient& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        for (std::size_t i = 0; i + 1 < c.hex.size(); i += 2) bytes += static_cast<char>(std::stoi(c.hex.substr(i, 2), nullptr, 16));
        // Starting at 9 shows that reading replaces the object: where the data lacks single, its
        // default 0 is expected and not the 9 that was there.
        Floats out{9, 9};
        ASSERT_TRUE(BinaryObjectReader::Read(bytes, TypeOf<Floats>(), &out).matched);
        EXPECT_EQ(out.single, c.expected.single);
        EXPECT_EQ(out.wide, c.expected.wide);
    }
    // NaN differs from itself, so it cannot go through the equality checks above.
    Floats nan{};
    const std::string bytes = BinaryObjectWriter::Write(Floats{std::nanf(""), std::nan("")});
    ASSERT_TRUE(BinaryObjectReader::Read(bytes, TypeOf<Floats>(), &nan).matched);
    EXPECT_TRUE(std::isnan(nan.single) && std::isnan(nan.wide));
}

// A map key that is not text is reported where the key starts, but only once the whole input
// is known to be well formed: a damage to the structure is reported first.
struct BadKey {
    std::string name;
    std::string bytes;
    std::string message;
};

TEST_F(SerializerBytesTest, AMapKeyThatIsNotTextIsReportedWhereItStarts) {
    // {"format": 1, "objects": [{"type": "Floats", "value": ...}]} around the value's bytes,
    // which start at byte 37.
    auto document = [](const std::string& value) {
        return FromHex("a266666f726d617401676f626a6563747381a2647479706566466c6f6174736576616c7565" + value);
    };
    std::string flipped = document("a26673696e676c65fa3fc000006477696465fa3f000000");
    // The header sits one byte before the text it describes, hence the step back. Changing 64 to
    // 44 flips one bit and keeps the length of 4, so the structure stays well formed and just the
    // kind of the key is wrong.
    const std::size_t wide = flipped.find("wide") - 1;
    flipped[wide] = '\x44';  // the text header 0x64 turned into a byte string header
    // With the map header at byte 37, a first key is at 38. "single" takes 7 bytes with its header
    // and its value 5, so a second key is at 38 + 12 = 50. The string cut short is reported just
    // after its header, at 40, ahead of the bad key at 38.
    const std::vector<BadKey> cases = {
        {"integer key of the document", FromHex("a10102"),
         "Damaged object data: a map key that is not text (at byte 1)"},
        {"byte string for a field name", document("a14673696e676c65fa3fc00000"),
         "Damaged object data: a map key that is not text (at byte 38)"},
        {"array key", document("a180f6"), "Damaged object data: a map key that is not text (at byte 38)"},
        {"map key", document("a1a0f6"), "Damaged object data: a map key that is not text (at byte 38)"},
        {"second key", document("a26673696e676c65fa3fc0000000fa3f000000"),
         "Damaged object data: a map key that is not text (at byte 50)"},
        {"the first of two", document("a201000200"), "Damaged object data: a map key that is not text (at byte 38)"},
        {"one bit flipped in stored data", flipped,
         "Damaged object data: a map key that is not text (at byte " + std::to_string(wide) + ")"},
        {"then a string cut short", document("a1016278"),
         "Damaged object data: a string of 2 bytes with 1 left (at byte 40)"},
        {"then a byte too many", FromHex("a1010200"),
         "Damaged object data: 1 bytes after the end of the data (at byte 3)"},
    };
    for (const BadKey& c : cases) {
        SCOPED_TRACE(c.name);
        Floats out{9, 9};
        try {
            BinaryObjectReader::Read(c.bytes, TypeOf<Floats>(), &out);
            ADD_FAILURE() << "read without an error";
        } catch (const velmora::SerializationError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // A failed read leaves the target as it was, so both fields still hold the 9 they started
        // with.
        EXPECT_EQ(out.single, 9);
        EXPECT_EQ(out.wide, 9);
    }
}

TEST_F(SerializerBytesTest, OneClassNumberForValuesOfTwoTypesReadsEachByItsOwnFields) {
    // [2, [["zeta", "alpha"]], [["Grove", [0, [[0, [], []]], 5]]]]: a Tree inside a Grove, both
    // of class 0, the Grove's "alpha" read after the Tree's.
    const std::string bytes = FromHex("830281" "82647a65746165616c706861" "81826547726f7665" "8300" "81830080800" "5");
    Grove out;
    ASSERT_TRUE(BinaryObjectReader::Read(bytes, TypeOf<Grove>(), &out).matched);
    EXPECT_EQ(out.alpha, 5);
    ASSERT_EQ(out.zeta.size(), 1u);
    EXPECT_TRUE(out.zeta[0].zeta.empty() && out.zeta[0].alpha.empty());
}

TEST_F(SerializerBytesTest, AFailedWriteReportsTheFirstFaultInDeclarationOrder) {
    // Two branches too deep to write; "zeta" is declared first and written last.
    auto chain = [](std::vector<Tree> Tree::*member, int levels) {
        Tree top;
        Tree* at = &top;
        for (int i = 0; i < levels; ++i) {
            (at->*member).emplace_back();
            // Moves down to the element just added. The pointer stays valid because each list
            // receives a single element and is not grown again.
            at = &(at->*member).back();
        }
        return top;
    };
    Tree root;
    // Each branch is 62 trees deep counting root and yet exceeds a limit of 96, so a tree must
    // cost more than one level.
    root.zeta.push_back(chain(&Tree::zeta, 60));
    root.alpha.push_back(chain(&Tree::alpha, 60));
    try {
        BinaryObjectWriter::Write(root);
        ADD_FAILURE() << "wrote";
    } catch (const velmora::SerializationError& e) {
        const std::string message = e.what();
        // rfind with position 0 tests whether the message starts with this text. Both branches are
        // too deep, so the path tells that zeta's fault is the one reported.
        EXPECT_EQ(message.rfind("Object graph nested deeper than 96 levels (at Tree.zeta[0].zeta[0].zeta[0]", 0), 0u) << message;
    }

    // Every level has a branch written after a deeper one: still one failure, reported once.
    Tree wide;
    Tree* at = &wide;
    for (int i = 0; i < 60; ++i) {
        at->alpha.emplace_back();
        at->zeta.emplace_back();
        at = &at->zeta.back();
    }
    EXPECT_THROW(BinaryObjectWriter::Write(wide), velmora::SerializationError);
}

TEST_F(SerializerBytesTest, ACustomTypeMayUseTheSerialiserWhileItRuns) {
    // Two envelopes in one list make a nested write happen in the middle of the outer one, with
    // more left to write afterwards.
    const std::string bytes = BinaryObjectWriter::Write(std::vector<Envelope>{{{1.5f, 2}}, {{-3, 0.25}}});
    std::vector<Envelope> back;
    ASSERT_TRUE(BinaryObjectReader::Read(bytes, TypeOf<std::vector<Envelope>>(), &back).matched);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].inner.single, -3);
    EXPECT_EQ(back[1].inner.wide, 0.25);
    EXPECT_EQ(BinaryObjectWriter::Write(back), bytes) << "and the same bytes again afterwards";
}

TEST_F(SerializerBytesTest, MarksAndFieldsAddedLaterAreSeen) {
    struct Late {
        std::int32_t a = 1;
        std::int32_t b = 2;
    };
    Reflect<Late>("Late").Field("a", &Late::a);
    // Writing before the mark exists is part of the check: the refusal must not be remembered once
    // the mark is added.
    EXPECT_THROW(BinaryObjectWriter::Write(Late{}), velmora::SerializationError) << "not marked yet";
    Reflect<Late>("Late").TypeAnnotate(SerializableAttribute{});
    const std::string one = BinaryObjectWriter::Write(Late{});
    Reflect<Late>("Late").Field("b", &Late::b);
    const std::string two = BinaryObjectWriter::Write(Late{});
    // The name "b" takes two bytes (61 62) and the value 2 takes one (02). The counts in front
    // grow by one but still fit in a single byte.
    EXPECT_EQ(two.size(), one.size() + 3) << "the new field's name and value";
    Late back{0, 0};
    ASSERT_TRUE(BinaryObjectReader::Read(two, TypeOf<Late>(), &back).matched);
    EXPECT_EQ(back.b, 2);
}

}  // namespace
