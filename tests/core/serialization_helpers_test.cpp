/*
 * Exercises the helpers that write reflected objects to files and bytes, read them back, clone
 * them and render them as text, along with element-by-element list operations. The fixture
 * registers small types whose marks and fields decide what the helpers accept and show. Reading a
 * file comes in two forms: one returns a value and answers damaged data with a default and a log
 * line, the other fills a target and throws. The tests share the data folder and log of the
 * fixture, so a file written early in a test feeds its later reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/extensions/serialization.h"
#include "engine/base/files.h"
#include "engine/math/vector3.h"
#include "engine/os/data_folder.h"
#include "support/engine_fixture.h"

namespace {

namespace UE = velmora::UtilityExtensions;
using engine::Reflect;
using engine::TypeOf;
using velmora::SerializableAttribute;

enum class Mode { Easy, Hard };

struct Inner {
    float f = 0;
};

struct Record {
    int count = 0;
    std::string label;
    Inner inner;
};

struct Roster {
    std::string name;
    std::vector<int> scores;
    friend bool operator==(const Roster&, const Roster&) = default;
};

// Can point to itself, which gives cloning and the text output a cycle to cope with. Ownership is
// shared, so a test that closes the cycle must reset self or the object is never freed.
struct Loop {
    std::shared_ptr<Loop> self;
};

struct Mixed {
    bool on = false;
    Mode mode = Mode::Easy;
    std::vector<int> values;
    Inner hidden;
    double ratio = 0;
};

struct Held {
    std::optional<int> maybe;
    std::shared_ptr<Inner> pointed;
};

// Reflected but without the serializable mark, so writing, reading and cloning it must be refused.
struct Plain {
    int a = 0;
};

class SerializationHelpersTest : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        engine::ReflectEnum<Mode>("Mode").Value("Easy", Mode::Easy).Value("Hard", Mode::Hard);
        Reflect<Inner>("Inner").TypeAnnotate(SerializableAttribute{}).Field("f", &Inner::f);
        Reflect<Record>("Record")
            .TypeAnnotate(SerializableAttribute{})
            .Field("count", &Record::count)
            .Field("label", &Record::label, engine::Access::NonPublic)
            .Field("inner", &Record::inner);
        Reflect<Roster>("Roster").TypeAnnotate(SerializableAttribute{}).Field("name", &Roster::name).Field("scores", &Roster::scores);
        Reflect<Loop>("Loop").TypeAnnotate(SerializableAttribute{}).Field("self", &Loop::self);
        // Annotate applies to the field registered just before it: hidden is the one left out of
        // the plan.
        Reflect<Mixed>("Mixed")
            .TypeAnnotate(SerializableAttribute{})
            .Field("on", &Mixed::on)
            .Field("mode", &Mixed::mode)
            .Field("values", &Mixed::values)
            .Field("hidden", &Mixed::hidden)
            .Annotate(velmora::NonSerializedAttribute{})
            .Field("ratio", &Mixed::ratio);
        Reflect<Plain>("Plain").Field("a", &Plain::a);
        Reflect<Held>("Held").TypeAnnotate(SerializableAttribute{}).Field("maybe", &Held::maybe).Field("pointed", &Held::pointed);
    }
};

TEST_F(SerializationHelpersTest, DataPathIsTheDataFolder) {
    EXPECT_EQ(UE::dataPath(), engine::DataFolder::Path().string());
    EXPECT_EQ(UE::detail::PathFor("a/b.bin", true), engine::DataFolder::Path().string() + "/a/b.bin");
    EXPECT_EQ(UE::detail::PathFor("a/b.bin", false), "a/b.bin");
}

TEST_F(SerializationHelpersTest, FileRoundTripInBothReadForms) {
    const Roster roster{"XI", {10, 20}};
    UE::SerializeToFile(roster, "saves/roster.bin");
    EXPECT_TRUE(std::filesystem::exists(engine::DataFolder::Path() / "saves" / "roster.bin"));
    EXPECT_EQ(UE::DeserializeFromFile<Roster>("saves/roster.bin"), roster);
    Roster target;
    EXPECT_TRUE(UE::DeserializeFromFile(target, "saves/roster.bin"));
    EXPECT_EQ(target, roster);

    const std::string full = (TempDir() / "elsewhere.bin").string();
    UE::SerializeToFile(roster, full, false);
    EXPECT_EQ(UE::DeserializeFromFile<Roster>(full, false), roster);
}

TEST_F(SerializationHelpersTest, MissingFilesAreReportedInEachForm) {
    const std::string path = UE::dataPath() + "/none.bin";
    EXPECT_EQ(UE::DeserializeFromFile<Roster>("none.bin"), Roster{});
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, path + " doesn't exist, returning default"));
    // A target filled beforehand shows that a missing file leaves it alone: the call answers false
    // and name stays "kept".
    Roster target{"kept", {}};
    EXPECT_FALSE(UE::DeserializeFromFile(target, "none.bin"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "File " + path + " doesn't exist"));
    EXPECT_EQ(target.name, "kept");
}

TEST_F(SerializationHelpersTest, DamagedFilesAndOtherTypes) {
    WriteFile("data/bad.bin", "not object data");
    // Damaged data ends in a default Roster and a log line here, but in an exception when a target
    // is passed.
    EXPECT_EQ(UE::DeserializeFromFile<Roster>("bad.bin"), Roster{});
    EXPECT_TRUE(log.Contains("Could not load Roster from bad.bin (Damaged object data: "));
    Roster target;
    EXPECT_THROW(UE::DeserializeFromFile(target, "bad.bin"), velmora::SerializationError);

    UE::SerializeToFile(Inner{2}, "inner.bin");
    try {
        UE::DeserializeFromFile(target, "inner.bin");
        ADD_FAILURE();
    } catch (const engine::InvalidCast& e) {
        EXPECT_STREQ(e.what(), "Cannot cast an object of type Inner to Roster");
    }
    // Clearing makes sure the line checked next comes from this read. The value form treats a
    // wrong stored type like damage: it logs the cast error and answers a default.
    log.Clear();
    EXPECT_EQ(UE::DeserializeFromFile<Roster>("inner.bin"), Roster{});
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Could not load Roster from inner.bin (Cannot cast an object of type Inner to Roster)"));
}

TEST_F(SerializationHelpersTest, FileWritesCheckTheTypeAndNeverLeaveHalfAFile) {
    try {
        UE::SerializeToFile(std::shared_ptr<Roster>(), "r.bin");
        ADD_FAILURE();
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Cannot serialize null Roster");
    }
    EXPECT_THROW(UE::SerializeToFile(Plain{}, "p.bin"), engine::InvalidOperation);
    EXPECT_THROW(UE::DeserializeFromFile<Plain>("p.bin"), engine::InvalidOperation);

    UE::SerializeToFile(Roster{"old", {1}}, "r.bin");
    // The hook makes the next write fail whatever its path. The helper then logs instead of
    // throwing, and the file keeps the content of the earlier write, which is why "old" is read
    // back.
    engine::files::SetWriteFaultForTesting([](const std::filesystem::path&) { return true; });
    UE::SerializeToFile(Roster{"new", {2}}, "r.bin");
    // The empty function takes the hook away again; left in place, it would go on failing writes
    // made later in the same process.
    engine::files::SetWriteFaultForTesting({});
    EXPECT_TRUE(log.Contains("Could not write"));
    EXPECT_EQ(UE::DeserializeFromFile<Roster>("r.bin").name, "old");
}

TEST_F(SerializationHelpersTest, BytesAndResources) {
    const std::string bytes = velmora::BinaryObjectWriter::Write(Roster{"res", {3}});
    Roster target;
    UE::DeserializeFromBytes(target, bytes);
    EXPECT_EQ(target.name, "res");
    Inner other;
    EXPECT_THROW(UE::DeserializeFromBytes(other, bytes), engine::InvalidCast);
    EXPECT_THROW(UE::DeserializeFromBytes(target, std::string_view("\x01")), velmora::SerializationError);

    WriteFile("resources/tables/roster.bytes", bytes);
    Roster fromResource;
    UE::DeserializeFromResource(fromResource, "tables/roster");
    EXPECT_EQ(fromResource.name, "res");
    // A missing resource logs an error and neither throws nor touches the target, so name is still
    // "res" from the read before.
    UE::DeserializeFromResource(fromResource, "tables/missing");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Couldn't load from tables/missing"));
    EXPECT_EQ(fromResource.name, "res");
}

TEST_F(SerializationHelpersTest, CloneCopiesDeeplyAndCopyShares) {
    auto source = std::make_shared<Roster>(Roster{"A", {1, 2, 3}});
    auto clone = UE::Clone(source);
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, source);
    EXPECT_NE(clone->scores.data(), source->scores.data());
    EXPECT_EQ(clone->scores, source->scores);

    std::vector<std::shared_ptr<Roster>> team{source, std::make_shared<Roster>(Roster{"B", {}})};
    auto copied = UE::Copy(team);
    // Shared pointers compare by address, so equality means that Copy made a new list holding the
    // same objects. CloneCopy clones each element, or lets the given function make it.
    EXPECT_EQ(copied, team) << "the very same objects";
    auto deep = UE::CloneCopy(team);
    ASSERT_EQ(deep.size(), 2u);
    EXPECT_NE(deep[0], team[0]);
    EXPECT_EQ(*deep[0], *team[0]);
    EXPECT_EQ(*deep[1], *team[1]);
    auto named = UE::CloneCopy(team, [](const std::shared_ptr<Roster>& r) {
        return std::make_shared<Roster>(Roster{r->name + "!", {}});
    });
    EXPECT_EQ(named[1]->name, "B!");

    EXPECT_EQ(UE::Clone(std::shared_ptr<Roster>()), nullptr);
    EXPECT_THROW(UE::Clone(Plain{}), engine::InvalidOperation);
}

TEST_F(SerializationHelpersTest, CloneKeepsACycle) {
    auto loop = std::make_shared<Loop>();
    loop->self = loop;
    auto clone = UE::Clone(loop);
    EXPECT_NE(clone, loop);
    // The clone must point to itself and not to the source, so objects already copied have to be
    // remembered; following self blindly would never end.
    EXPECT_EQ(clone->self, clone);
    // Each object owns itself through self, so both cycles are cut by hand; otherwise neither
    // would be freed.
    loop->self.reset();
    clone->self.reset();
}

TEST_F(SerializationHelpersTest, SummaryOfTheRecordExample) {
    Record r;
    r.count = 5;
    r.inner.f = 1.5f;
    // Nested fields get one dot per level and their block closes with an empty line, hence the two
    // line breaks at the end. An empty string is shown as NULL.
    EXPECT_EQ(UE::SerializeToSummaryString(r), "Int32 count : 5\nString label : NULL\nInner inner : \n.Single f : 1.5\n\n");
    EXPECT_EQ(UE::SerializeToSummaryString(r, 0, 0), UE::SerializeToSummaryString(r)) << "nested levels use 7";
    // The arguments are the current level and the deepest level allowed. Level 0 with limit 0
    // passes, as 0 is not above 0; level 1 is above it, so the object is replaced by one line,
    // with one dot for the level.
    EXPECT_EQ(UE::SerializeToSummaryString(r, 1, 0), ".Too deep!\n");
}

TEST_F(SerializationHelpersTest, SummaryShowsEachKindOfValue) {
    Mixed m;
    m.on = true;
    m.mode = Mode::Hard;
    m.values = {7};
    m.hidden.f = 2;
    m.ratio = 0.1;
    // The list shows its header but not the 7, and hidden shows its type name with a note instead
    // of its 2.
    EXPECT_EQ(UE::SerializeToSummaryString(m),
              "Boolean on : True\nMode mode : Hard\nInt32[] values : \n\nInner hidden : Inner (not serialized)\nDouble ratio : 0.1\n");
}

TEST_F(SerializationHelpersTest, SummaryShowsWhatOptionalsAndPointersHold) {
    Held h;
    const std::string empty = UE::SerializeToSummaryString(h);
    EXPECT_NE(empty.find(" maybe : NULL\n"), std::string::npos) << empty;
    EXPECT_NE(empty.find(" pointed : NULL\n"), std::string::npos) << empty;
    h.maybe = 42;
    h.pointed = std::make_shared<Inner>(Inner{2.5f});
    const std::string full = UE::SerializeToSummaryString(h);
    EXPECT_NE(full.find(" maybe : 42\n"), std::string::npos) << full;
    EXPECT_NE(full.find(" pointed : \n.Single f : 2.5\n"), std::string::npos) << full;
}

TEST_F(SerializationHelpersTest, FloatsShowTheShortestTextOfAtMostSevenDigits) {
    // A third stops after seven threes, 1e10 switches to an exponent, and 0.1f + 0.2f shows as 0.3
    // because its rounding error lies beyond the seventh digit.
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1.5"}, {0.1f, "0.1"}, {-2.25f, "-2.25"}, {100.0f, "100"}, {1.0f / 3.0f, "0.3333333"},
        {0.1f + 0.2f, "0.3"}, {1e10f, "1E+10"}, {0.0f, "0"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        Inner i{value};
        EXPECT_EQ(UE::SerializeToSummaryString(i), std::string("Single f : ") + text + "\n");
    }
}

TEST_F(SerializationHelpersTest, SummaryOfASelfReferenceStopsAtLevelEight) {
    auto loop = std::make_shared<Loop>();
    loop->self = loop;
    const std::string summary = UE::SerializeToSummaryString(loop);
    for (int level = 0; level <= 7; ++level) {
        EXPECT_NE(summary.find("\n" + std::string(level, '.') + "Loop self : \n"), level == 0 ? 0 : std::string::npos);
    }
    // The first run of seven dots marks level 7, and its name begins 7 characters later. If that
    // is also the last "Loop self", no deeper level was printed.
    EXPECT_EQ(summary.rfind("Loop self"), summary.find(".......Loop self") + 7) << "nothing below level 7";
    EXPECT_NE(summary.find("\n........Too deep!\n"), std::string::npos);
    loop->self.reset();
}

TEST_F(SerializationHelpersTest, SerializationPlan) {
    EXPECT_EQ(velmora::UtilityExtensions::SummarizeSerializationPlan(TypeOf<Record>()),
              "Int32 count\nString label\nInner inner\n.Single f\n");
    EXPECT_EQ(UE::SummarizeSerializationPlan(TypeOf<Mixed>()), "Boolean on\nMode mode\nInt32[] values\nDouble ratio\n");
    const std::string loop = UE::SummarizeSerializationPlan(TypeOf<Loop>());
    // A plan follows types, not values, so a type that holds itself would nest without end; the
    // level limit cuts it. The 15 characters cover the first line and the start of the second.
    EXPECT_EQ(loop.substr(0, 15), "Loop self\n.Loop");
    EXPECT_NE(loop.find("\n........Too deep!\n"), std::string::npos);
    EXPECT_EQ(UE::SummarizeSerializationPlan(TypeOf<int>()), "");
}

TEST_F(SerializationHelpersTest, MemberwiseVisitsCommonIndices) {
    std::vector<std::string> seen;
    UE::Memberwise(std::vector<int>{1, 2, 3}, std::vector<int>{10, 20},
                   [&](const int& a, const int& b) { seen.push_back(std::to_string(a) + ":" + std::to_string(b)); });
    EXPECT_EQ(seen, (std::vector<std::string>{"1:10", "2:20"}));
}

TEST_F(SerializationHelpersTest, MemberwiseEquals) {
    const std::vector<int> a{1, 2}, prefix{1}, same{1, 2}, other{1, 3};
    EXPECT_TRUE(UE::MemberwiseEquals<int>(nullptr, nullptr));
    EXPECT_FALSE(UE::MemberwiseEquals<int>(&a, nullptr));
    EXPECT_FALSE(UE::MemberwiseEquals<int>(nullptr, &a));
    EXPECT_FALSE(UE::MemberwiseEquals(a, prefix));
    EXPECT_TRUE(UE::MemberwiseEquals(a, same));
    EXPECT_FALSE(UE::MemberwiseEquals(a, other));
    const std::vector<std::shared_ptr<int>> nulls{nullptr}, nulls2{nullptr};
    EXPECT_TRUE(UE::MemberwiseEquals(nulls, nulls2));
}

TEST_F(SerializationHelpersTest, IntegerAddAndSubtractCheckTheirInput) {
    std::vector<int> arr{1, 2, 3};
    try {
        UE::MemberwiseAdd(arr, std::vector<int>{1, 1});
        ADD_FAILURE();
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Array lengths do not match (3,2)");
    }
    // Lengths are compared before the first addition, so a mismatch leaves arr as it was.
    EXPECT_EQ(arr, (std::vector<int>{1, 2, 3}));
    try {
        UE::MemberwiseAdd(arr, static_cast<const std::vector<int>*>(nullptr));
        ADD_FAILURE();
    } catch (const engine::NullReference& e) {
        EXPECT_STREQ(e.what(), "Array to add cannot be null");
    }
    try {
        UE::MemberwiseSubtract(arr, static_cast<const std::vector<int>*>(nullptr));
        ADD_FAILURE();
    } catch (const engine::NullReference& e) {
        EXPECT_STREQ(e.what(), "Array to subtract cannot be null");
    }
    EXPECT_EQ(&UE::MemberwiseAdd(arr, std::vector<int>{1, 2, 3}), &arr);
    EXPECT_EQ(arr, (std::vector<int>{2, 4, 6}));
    UE::MemberwiseSubtract(arr, std::vector<int>{2, 2, 2});
    EXPECT_EQ(arr, (std::vector<int>{0, 2, 4}));
}

TEST_F(SerializationHelpersTest, FloatAddAndSubtract) {
    std::vector<float> arr{1, 2};
    UE::MemberwiseAdd(arr, std::vector<float>{0.5f, 0.5f, 9});
    EXPECT_EQ(arr, (std::vector<float>{1.5f, 2.5f})) << "a longer second array is fine";
    UE::MemberwiseSubtract(arr, std::vector<float>{1, 1});
    EXPECT_EQ(arr, (std::vector<float>{0.5f, 1.5f}));
    // The float form asks just that the second list be long enough. It too fails before changing
    // anything: a partial sum would have left 1.5 at index 0.
    EXPECT_THROW(UE::MemberwiseAdd(arr, std::vector<float>{1}), engine::IndexOutOfRange);
    EXPECT_EQ(arr, (std::vector<float>{0.5f, 1.5f}));
}

}  // namespace
