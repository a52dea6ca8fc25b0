// Object data from untrusted bytes: Base64 decoding and object graph reading must never
// crash, leak or allocate without bound; every failure is the serialiser's own error.
//
// The input is tried twice: as Base64 text (the text form) and as raw object bytes.
// Run with --write-corpus=DIR to write the seed inputs (one per shape below) and exit. The
// corpus also keeps keyed_seed*.bin: the same shapes in the keyed layout written before the
// class table, which reading still takes.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base64.h"
#include "core/binary_serializer.h"
#include "engine/base/log.h"
#include "engine/reflect/containers.h"
#include "engine/reflect/registry.h"

namespace {

using namespace engine;
using velmora::SerializableAttribute;

// A signed 16-bit enum with a negative value and gaps, so reading meets numbers that name no
// enumerator.
enum class Side : std::int16_t { Either, Left = -3, Right = 9 };

// Writes and reads itself through the two methods below instead of registered fields; the names
// and the float type must agree between them, or a written V3 would not read back.
struct V3 {
    float x = 0, y = 0, z = 0;
    void GetObjectData(velmora::SerializationInfo& info) const {
        info.AddValue("x", x);
        info.AddValue("y", y);
        info.AddValue("z", z);
    }
    void SetObjectData(const velmora::SerializationInfo& info) {
        x = info.GetValue<float>("x");
        y = info.GetValue<float>("y");
        z = info.GetValue<float>("z");
    }
};

// Registered field by field, unlike V3. It is read both inside a Sample and as the element of a
// root vector.
struct Window {
    float min = 0, max = 0;
};

// Gathers many kinds of field in one type: numbers, text, an enum, containers, nested containers,
// an optional and pointers. The virtual destructor lets a shared_ptr<Sample> hold a Derived.
struct Sample {
    virtual ~Sample() = default;
    int count = 0;
    std::uint8_t small = 0;
    double speed = 0;
    std::string label;
    Side side = Side::Either;
    std::vector<Window> windows;
    List<std::string> names;
    std::map<std::string, int> table;
    std::map<int, std::vector<V3>> paths;
    std::optional<std::int64_t> extra;
    V3 at;
    // Together with peers, this lets objects be shared or point back at each other. Such a cycle
    // of shared_ptr never frees itself, hence Unlink.
    std::shared_ptr<Sample> next;
    std::vector<std::shared_ptr<Sample>> peers;
};

struct Derived : Sample {
    bool flag = false;
};

// Registers the types in its constructor, so that one static instance does it once, before the
// first input is read.
struct Setup {
    Setup() {
        Log::AddSink([](const LogLine&) {});
        ReflectEnum<Side>("Side").Value("Either", Side::Either).Value("Left", Side::Left).Value("Right", Side::Right);
        Reflect<V3>("V3").TypeAnnotate(velmora::CustomSerializationAttribute::For<V3>());
        Reflect<Window>("Window").TypeAnnotate(SerializableAttribute{}).Field("min", &Window::min).Field("max", &Window::max);
        Reflect<Sample>("Sample")
            .TypeAnnotate(SerializableAttribute{})
            .Field("count", &Sample::count)
            .Field("small", &Sample::small)
            .Field("speed", &Sample::speed)
            .Field("label", &Sample::label)
            .Field("side", &Sample::side)
            .Field("windows", &Sample::windows)
            .Field("names", &Sample::names)
            .Field("table", &Sample::table)
            .Field("paths", &Sample::paths)
            .Field("extra", &Sample::extra)
            .Field("at", &Sample::at)
            .Field("next", &Sample::next)
            .Field("peers", &Sample::peers);
        Reflect<Derived>("Derived").Base<Sample>().TypeAnnotate(SerializableAttribute{}).Field("flag", &Derived::flag);
    }
};

// Breaks the cycles of a graph read from the input so that it is freed.
void Unlink(std::shared_ptr<Sample> root) {
    // A work list replaces recursion, so a very long chain of next pointers from the input cannot
    // exhaust the stack, neither here nor in the destructors, as each object is dropped with its
    // links already taken out.
    std::vector<std::shared_ptr<Sample>> todo{std::move(root)};
    while (!todo.empty()) {
        std::shared_ptr<Sample> s = std::move(todo.back());
        todo.pop_back();
        if (!s) continue;
        // Moving leaves the pointer null, so an object reached again has nothing more to add and
        // the loop ends even on a cycle. With a and b from Seeds, a queues b twice, itself and a
        // null; b then queues a, which is already empty.
        if (s->next) todo.push_back(std::move(s->next));
        for (auto& p : s->peers) todo.push_back(std::move(p));
        s->peers.clear();
    }
}

// Reads the same bytes against two root types, each in its own try, so a refusal by the first
// still lets the second run. Any exception other than SerializationError escapes and stops the
// fuzzer.
void ReadBytes(std::string_view bytes) {
    try {
        std::shared_ptr<Sample> out;
        velmora::BinaryObjectReader::Read(bytes, TypeOf<std::shared_ptr<Sample>>(), &out);
        Unlink(std::move(out));
    } catch (const velmora::SerializationError&) {
    }
    try {
        std::vector<Window> windows;
        velmora::BinaryObjectReader::Read(bytes, TypeOf<std::vector<Window>>(), &windows);
    } catch (const velmora::SerializationError&) {
    }
}

std::vector<std::string> Seeds() {
    auto a = std::make_shared<Sample>();
    auto b = std::make_shared<Derived>();
    a->count = 3;
    a->small = 200;
    a->speed = 0.25;
    a->label = "a";
    a->side = Side::Left;
    a->windows = {{0, 1}, {2, 3}};
    a->names = {"x", "y"};
    a->table = {{"k", 1}};
    a->paths = {{1, {V3{1, 2, 3}}}};
    a->extra = -7;
    a->at = {4, 5, 6};
    a->next = b;
    // Holds b a second time after next, a itself and a null, so one seed covers a shared object, a
    // self-reference and an empty pointer.
    a->peers = {b, a, nullptr};
    // Closes the loop from a to b and back, with b a Derived reached through a base pointer.
    b->next = a;
    b->flag = true;
    std::vector<std::string> seeds{velmora::BinaryObjectWriter::Write(std::shared_ptr<Sample>(a)),
                                   velmora::BinaryObjectWriter::Write(std::vector<Window>{{1, 2}}),
                                   velmora::BinaryObjectWriter::Write(std::shared_ptr<Sample>())};
    // The first seed again in text form, so the Base64 path starts from input that decodes.
    seeds.push_back(velmora::Base64::Encode(seeds[0]));
    // Must follow the writing, as it empties the graph; without it a and b would keep each other
    // alive.
    Unlink(a);
    return seeds;
}

}  // namespace

// libFuzzer calls this once before any input, which makes it the place to register types and to
// handle the corpus flag.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static Setup setup;
    for (int i = 1; i < *argc; ++i) {
        const char* flag = "--write-corpus=";
        if (std::strncmp((*argv)[i], flag, std::strlen(flag)) != 0) continue;
        // Whatever follows the flag is the folder: --write-corpus=out gives out.
        const std::filesystem::path dir = (*argv)[i] + std::strlen(flag);
        std::filesystem::create_directories(dir);
        int n = 0;
        for (const std::string& seed : Seeds()) {
            // Numbered in the order of Seeds, seed0.bin to seed3.bin, and opened as binary so that
            // no byte is translated.
            std::ofstream(dir / ("seed" + std::to_string(n++) + ".bin"), std::ios::binary) << seed;
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadBytes(input);
    try {
        // Most raw inputs are not Base64 and end in the catch below, having already been read as
        // object bytes above.
        ReadBytes(velmora::Base64::Decode(input));
    } catch (const velmora::Base64Error&) {
    }
    return 0;
}
