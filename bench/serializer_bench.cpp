// The preference serialiser's round trip of one object (object -> bytes -> Base64 text ->
// object, as the preference store keeps objects) against cereal's portable binary archives
// and msgpack-c on the same record. The baselines go through the same Base64 codec, since
// the store keeps text whichever serialiser made the bytes; the "Bytes" variants leave
// Base64 out of all three and time the serialisers alone. Every benchmark reports the size
// of its bytes in the "bytes" counter (and of its text in "text").

#include <benchmark/benchmark.h>

#include <cereal/archives/portable_binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#define MSGPACK_NO_BOOST
#include <msgpack.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/base64.h"
#include "core/binary_serializer.h"
#include "core/core_library.h"
#include "core/extensions/persistence.h"
#include "core/serialization_attributes.h"
#include "engine/engine.h"
#include "engine/assets/resources.h"
#include "engine/reflect/registry.h"

namespace {

namespace UE = velmora::UtilityExtensions;

// One ball of an over: a small record.
struct Ball {
    std::int32_t runs = 0;
    std::int32_t over = 0;
    float speed = 0;  // km/h
    bool out = false;
    // Needed by BattingRecord's own defaulted comparison, which compares the balls vector element
    // by element through this operator.
    friend bool operator==(const Ball&, const Ball&) = default;

    // One template serves both directions: cereal instantiates it with the output archive to write
    // and with the input archive to read. The binary form holds no field names, so the argument
    // order is the format.
    template<class Archive>
    void serialize(Archive& archive) {
        archive(runs, over, speed, out);
    }
    // Packs the fields as a positional array without names, so the order here decides which value
    // lands in which member on reading.
    MSGPACK_DEFINE(runs, over, speed, out)
};

// A batter's saved record: a few ints and floats, a name and the balls faced.
struct BattingRecord {
    std::int32_t matches = 0;
    std::int32_t innings = 0;
    std::int32_t runs = 0;
    std::int32_t highest = 0;
    float average = 0;
    float strikeRate = 0;
    std::string name;
    std::vector<Ball> balls;
    // Floats are compared exactly, with no tolerance. Check() can ask for this because a
    // serialiser that stores the float's own bits gives the identical value back.
    friend bool operator==(const BattingRecord&, const BattingRecord&) = default;

    template<class Archive>
    void serialize(Archive& archive) {
        archive(matches, innings, runs, highest, average, strikeRate, name, balls);
    }
    MSGPACK_DEFINE(matches, innings, runs, highest, average, strikeRate, name, balls)
};

BattingRecord Sample() {
    BattingRecord r;
    r.matches = 42;
    r.innings = 40;
    r.runs = 1873;
    r.highest = 131;
    r.average = 52.03f;
    r.strikeRate = 141.5f;
    r.name = "Ravi Ashwathama";
    // Twelve balls make two overs: i / 6 is 0 for i = 0 to 5 (over 1) and 1 for i = 6 to 11 (over
    // 2). Speeds climb from 128.5 to 139.5, and the last ball alone is out.
    for (int i = 0; i < 12; ++i)
        r.balls.push_back({(i * 7) % 7, 1 + i / 6, 128.5f + static_cast<float>(i), i == 11});
    return r;
}

// Starts from Reset() because it runs more than once per process: two benchmarks call it, and the
// library may re-enter a benchmark function while it settles the iteration count.
void Register() {
    engine::Registry::Reset();
    engine::RegisterEngineTypes();
    velmora::RegisterCoreLibraryTypes();
    engine::Reflect<Ball>("BenchBall")
        .TypeAnnotate(velmora::SerializableAttribute{})
        .Field("runs", &Ball::runs)
        .Field("over", &Ball::over)
        .Field("speed", &Ball::speed)
        .Field("out", &Ball::out);
    // The balls field has Ball as its element type, described to the registry just above.
    engine::Reflect<BattingRecord>("BenchBattingRecord")
        .TypeAnnotate(velmora::SerializableAttribute{})
        .Field("matches", &BattingRecord::matches)
        .Field("innings", &BattingRecord::innings)
        .Field("runs", &BattingRecord::runs)
        .Field("highest", &BattingRecord::highest)
        .Field("average", &BattingRecord::average)
        .Field("strikeRate", &BattingRecord::strikeRate)
        .Field("name", &BattingRecord::name)
        .Field("balls", &BattingRecord::balls);
}

// For Sample() this gives 212 bytes: 1 for the endianness flag, 24 for the six numbers, 8 + 15 for
// the name's length and characters, then 8 for the ball count and 12 × 13 for the balls.
std::string CerealBytes(const BattingRecord& r) {
    std::ostringstream out(std::ios::binary);
    {
        // The inner scope destroys the archive before the stream is read, since cereal guarantees
        // complete output only after the archive's destruction.
        cereal::PortableBinaryOutputArchive archive(out);
        archive(r);
    }
    // Calling str() on an rvalue stream lets C++20 move the buffer out, which spares the timed
    // loop a copy.
    return std::move(out).str();
}
BattingRecord CerealRead(const std::string& bytes) {
    std::istringstream in(bytes, std::ios::binary);
    cereal::PortableBinaryInputArchive archive(in);
    BattingRecord r;
    archive(r);
    return r;
}

// Integers take as few bytes as their value allows: 42 packs into one byte, 1873 into three.
std::string MsgpackBytes(const BattingRecord& r) {
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, r);
    // The size is passed explicitly because packed data may contain zero bytes.
    return std::string(buffer.data(), buffer.size());
}
BattingRecord MsgpackRead(const std::string& bytes) {
    msgpack::object_handle handle = msgpack::unpack(bytes.data(), bytes.size());
    // The unpacked object lives in memory owned by the handle, so it is converted to a
    // self-contained record before the handle goes out of scope.
    return handle.get().as<BattingRecord>();
}

std::string EngineBytes(const BattingRecord& r) { return velmora::BinaryObjectWriter::Write(r); }
BattingRecord EngineRead(const std::string& bytes) {
    BattingRecord r;
    // Fills an already constructed record through its runtime type description, so Register() has
    // to run before this.
    velmora::BinaryObjectReader::Read(bytes, engine::TypeOf<BattingRecord>(), &r);
    return r;
}

// A round trip that does not give the object back is a broken benchmark, not a figure.
bool Check(benchmark::State& state, const BattingRecord& back, const BattingRecord& sent) {
    // Callers run this once before their timed loop and return on false, so a failed round trip
    // yields an error and no timing.
    if (back == sent) return true;
    state.SkipWithError("the round trip did not give the same record back");
    return false;
}

// Takes the text as a length only, and is called after the loop so that producing the sizes is not
// timed.
void Sizes(benchmark::State& state, const std::string& bytes, std::size_t text) {
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["text"] = static_cast<double>(text);
}

// The preference store's text form: SerializeToString, then DeserializeToObject.
void BM_EngineRoundTrip(benchmark::State& state) {
    // Stays outside the loop: timing begins when the range-for starts, so registration does not
    // count.
    Register();
    const BattingRecord sent = Sample();
    if (!Check(state, UE::DeserializeToObject<BattingRecord>(UE::SerializeToString(sent)), sent)) return;
    for (auto _ : state) {
        std::string text = UE::SerializeToString(sent);
        BattingRecord back = UE::DeserializeToObject<BattingRecord>(text);
        // Makes the compiler treat the result as used; otherwise it could drop work whose outcome
        // nobody reads.
        benchmark::DoNotOptimize(back);
    }
    // SerializeToString yields only the text, so the byte count comes from a separate call to the
    // writer.
    Sizes(state, EngineBytes(sent), UE::SerializeToString(sent).size());
}
BENCHMARK(BM_EngineRoundTrip);

void BM_CerealRoundTrip(benchmark::State& state) {
    const BattingRecord sent = Sample();
    if (!Check(state, CerealRead(velmora::Base64::Decode(velmora::Base64::Encode(CerealBytes(sent)))), sent)) return;
    for (auto _ : state) {
        // Encoding and decoding both happen inside the loop, so the codec's cost is part of this
        // figure.
        std::string text = velmora::Base64::Encode(CerealBytes(sent));
        BattingRecord back = CerealRead(velmora::Base64::Decode(text));
        benchmark::DoNotOptimize(back);
    }
    const std::string bytes = CerealBytes(sent);
    Sizes(state, bytes, velmora::Base64::Encode(bytes).size());
}
BENCHMARK(BM_CerealRoundTrip);

void BM_MsgpackRoundTrip(benchmark::State& state) {
    const BattingRecord sent = Sample();
    if (!Check(state, MsgpackRead(velmora::Base64::Decode(velmora::Base64::Encode(MsgpackBytes(sent)))), sent)) return;
    for (auto _ : state) {
        std::string text = velmora::Base64::Encode(MsgpackBytes(sent));
        BattingRecord back = MsgpackRead(velmora::Base64::Decode(text));
        benchmark::DoNotOptimize(back);
    }
    const std::string bytes = MsgpackBytes(sent);
    Sizes(state, bytes, velmora::Base64::Encode(bytes).size());
}
BENCHMARK(BM_MsgpackRoundTrip);

// The serialisers alone: object -> bytes -> object.
void BM_EngineBytesRoundTrip(benchmark::State& state) {
    Register();
    const BattingRecord sent = Sample();
    if (!Check(state, EngineRead(EngineBytes(sent)), sent)) return;
    for (auto _ : state) {
        // The bytes pass straight from writer to reader as a temporary, so its allocation and
        // release are timed too.
        BattingRecord back = EngineRead(EngineBytes(sent));
        benchmark::DoNotOptimize(back);
    }
    const std::string bytes = EngineBytes(sent);
    // Base64 is applied here just to report the text size; the timed loop has already ended.
    Sizes(state, bytes, velmora::Base64::Encode(bytes).size());
}
BENCHMARK(BM_EngineBytesRoundTrip);

void BM_CerealBytesRoundTrip(benchmark::State& state) {
    const BattingRecord sent = Sample();
    if (!Check(state, CerealRead(CerealBytes(sent)), sent)) return;
    for (auto _ : state) {
        BattingRecord back = CerealRead(CerealBytes(sent));
        benchmark::DoNotOptimize(back);
    }
    const std::string bytes = CerealBytes(sent);
    Sizes(state, bytes, velmora::Base64::Encode(bytes).size());
}
BENCHMARK(BM_CerealBytesRoundTrip);

void BM_MsgpackBytesRoundTrip(benchmark::State& state) {
    const BattingRecord sent = Sample();
    if (!Check(state, MsgpackRead(MsgpackBytes(sent)), sent)) return;
    for (auto _ : state) {
        BattingRecord back = MsgpackRead(MsgpackBytes(sent));
        benchmark::DoNotOptimize(back);
    }
    const std::string bytes = MsgpackBytes(sent);
    Sizes(state, bytes, velmora::Base64::Encode(bytes).size());
}
BENCHMARK(BM_MsgpackBytesRoundTrip);

}  // namespace

// Stands outside the unnamed namespace because it defines main, which must be at global scope. The
// BENCHMARK lines have registered their functions during static initialisation, before main runs.
BENCHMARK_MAIN();
