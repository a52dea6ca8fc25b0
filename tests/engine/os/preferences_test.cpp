/*
 * Drives the key-value store through its static calls and checks both what the getters return and
 * what lands in preferences.json. Each test gets its own temporary data folder, since the store,
 * the data folder override and the write fault hook are shared by the whole process. The usual
 * path is to set values or write raw text to the file, call Reload to drop the values in memory
 * and read the disk again, then compare. Log messages are captured and compared in full in many
 * tests, so their wording is part of the contract.
 */
#include "engine/os/preferences.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/os/data_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Points the data folder at a fresh temporary folder for each test.
class PreferencesTest : public ::testing::Test {
protected:
    // The override has to be in place before a test's first Preferences call, or that call would
    // work on the data folder used outside the tests.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cricket-prefs-XXXXXX").string();
        // mkdtemp replaces the six X characters in the buffer itself, so it needs writable
        // storage, and the string holds the real folder name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        DataFolder::SetOverride(folder_);
        file_ = folder_ / "preferences.json";
    }
    void TearDown() override {
        // The hook is global. Left set, it would make the writes of the next test fail too.
        files::SetWriteFaultForTesting({});
        DataFolder::SetOverride({});
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, so a failed
        // cleanup does not turn into a test failure.
        fs::remove_all(folder_, ec);
    }

    // Puts text on disk behind the store's back, so a test must call Reload before the getters can
    // see it. A failed ASSERT leaves only this helper; the calling test runs on.
    void WriteStore(const std::string& text) { ASSERT_TRUE(files::WriteFileAtomically(file_, text)); }

    // Returns bare names, not paths, and does not look inside subfolders. Tests compare the whole
    // set, which catches stray temporary files as well as missing ones.
    std::set<std::string> Listing() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename().string());
        return names;
    }

    fs::path folder_;
    fs::path file_;
};

// Values that a careless text conversion would change: negative zero, the smallest denormal, the
// infinities that JSON has no literal for, and the neighbours just below the largest and the
// smallest normal float. 16777217 is 2^24 + 1, which a float cannot hold, so the array really
// contains 16777216.
const float kFloats[] = {
    0.5f, 0.1f, 1.0f / 3.0f, -0.0f, 16777217.0f, std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::min(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
    std::numeric_limits<float>::epsilon(), std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(), 3.4028233e38f, 1.17549421e-38f,
};

TEST_F(PreferencesTest, EveryKindSurvivesARestart) {
    Preferences::SetInt("n", 3);
    Preferences::SetInt("lowest", std::numeric_limits<std::int32_t>::min());
    Preferences::SetInt("highest", std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < std::size(kFloats); ++i) Preferences::SetFloat("f" + std::to_string(i), kFloats[i]);
    // NaN stays out of the array because that loop compares bits, and NaN has many bit patterns.
    // Here it only has to come back as some NaN.
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetString("audio1", "off");
    Preferences::SetString("empty", "");
    // The space after \x01 is needed: a hex escape takes every hex digit that follows, so it would
    // swallow the "e" of "end".
    Preferences::SetString("tricky", "line\nbreak \"quoted\" \\ \t\x01 end");
    Preferences::SetString("clé ✓ 🏏", "héllo — 世界");
    Preferences::SetString("", "empty key");

    // Written on every change: no Save() before the restart.
    Preferences::Reload();

    EXPECT_EQ(Preferences::GetInt("n"), 3);
    EXPECT_EQ(Preferences::GetInt("lowest"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Preferences::GetInt("highest"), std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < std::size(kFloats); ++i) {
        SCOPED_TRACE(kFloats[i]);
        // Comparing bits tells -0.0 from 0.0, which == would not. The default 42 is not in the
        // array, so a lost key cannot pass for a stored value.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Preferences::GetFloat("f" + std::to_string(i), 42.0f)),
                  std::bit_cast<std::uint32_t>(kFloats[i]));
    }
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_EQ(Preferences::GetString("audio1"), "off");
    // The default differs from the stored text to show that an empty string counts as a value, not
    // as a missing key.
    EXPECT_EQ(Preferences::GetString("empty", "default"), "");
    EXPECT_EQ(Preferences::GetString("tricky"), "line\nbreak \"quoted\" \\ \t\x01 end");
    EXPECT_EQ(Preferences::GetString("clé ✓ 🏏"), "héllo — 世界");
    EXPECT_EQ(Preferences::GetString(""), "empty key");

    // The file is in the documented shape.
    auto doc = nlohmann::json::parse(files::ReadFile(file_).value());
    EXPECT_EQ(doc["version"], 1);
    // The double braces build an object with one member. Each entry names its kind this way, which
    // is how an int 3 and a float 3 stay distinct in the file.
    EXPECT_EQ(doc["entries"]["n"], nlohmann::json({{"int", 3}}));
    EXPECT_EQ(doc["entries"]["audio1"], nlohmann::json({{"string", "off"}}));
    EXPECT_EQ(doc["entries"]["f0"], nlohmann::json({{"float", 0.5}}));
    // The text must be the shortest one that reads back as the same float. Widened to double
    // first, 0.1f would print as 0.10000000149011612.
    EXPECT_EQ(doc["entries"]["f1"]["float"].dump(), "0.1");
}

TEST_F(PreferencesTest, ReadsAFileWrittenByHand) {
    // Covers forms a person might type: a float without a decimal point, infinity as a string, and
    // an unknown member at the top level, which is ignored without harming the entries.
    WriteStore(R"({"version":1,"entries":{"audio1":{"string":"off"},"n":{"int":3},"f":{"float":0.5},)"
               R"("whole":{"float":2},"big":{"float":"inf"},"top":{"float":3.4028235e38}},"comment":"ignored"})");
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("audio1"), "off");
    EXPECT_EQ(Preferences::GetInt("n"), 3);
    EXPECT_EQ(Preferences::GetFloat("f"), 0.5f);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Preferences::GetFloat("big"), std::numeric_limits<float>::infinity());
    // As a double, 3.4028235e38 lies slightly above the largest float, 3.40282346...e38. A plain
    // "greater than max" test would refuse it, so the range check has to allow for rounding.
    EXPECT_EQ(Preferences::GetFloat("top"), std::numeric_limits<float>::max());  // the shortest text of the largest float
}

TEST_F(PreferencesTest, DefaultsAndKindMismatch) {
    EXPECT_FALSE(Preferences::HasKey("k"));
    EXPECT_EQ(Preferences::GetInt("k", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(Preferences::GetString("k", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("k"), 0);
    EXPECT_EQ(Preferences::GetString("k"), "");

    // The key now exists as an int. Getters of another kind return their default and do not
    // convert, so GetFloat gives 2.5 and not 5.0.
    Preferences::SetInt("k", 5);
    EXPECT_EQ(Preferences::GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(Preferences::GetString("k", "d"), "d");

    // Another kind replaces the value, also on disk.
    Preferences::SetString("k", "s");
    Preferences::Reload();
    EXPECT_TRUE(Preferences::HasKey("k"));
    EXPECT_EQ(Preferences::GetInt("k", 7), 7);
    EXPECT_EQ(Preferences::GetString("k"), "s");

    // This time there is no Reload, so the change of kind is checked in memory as well.
    Preferences::SetFloat("k", 1.5f);
    EXPECT_EQ(Preferences::GetString("k", "d"), "d");
    EXPECT_EQ(Preferences::GetFloat("k"), 1.5f);
}

TEST_F(PreferencesTest, DeletionsPersist) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::DeleteKey("a");
    // Deleting an absent key must do no harm to the entries that remain.
    Preferences::DeleteKey("never there");
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);

    Preferences::DeleteAll();
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("b"));
    // Clearing the store leaves a file behind rather than removing it, and the Reload above has
    // shown that it reads back without the old keys.
    EXPECT_TRUE(fs::exists(file_));
}

// Follows one failed write through memory, log and disk: the new value lives on in memory, while
// the file keeps its old bytes until a later write succeeds.
TEST_F(PreferencesTest, InterruptedWriteKeepsThePreviousStore) {
    Preferences::SetInt("score", 10);
    const auto previous = files::ReadFile(file_);
    ASSERT_TRUE(previous);
    // The predicate is asked about the target path, and returning true makes that write fail. It
    // stays in force until it is replaced, so both the SetInt and the Save below fail.
    files::SetWriteFaultForTesting([](const fs::path& target) { return target.filename() == "preferences.json"; });

    LogCapture log;
    Preferences::SetInt("score", 99);
    EXPECT_EQ(Preferences::GetInt("score"), 99);  // the game goes on with the new value
    EXPECT_FALSE(Preferences::Save());
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().level, LogLevel::Error);
    // rfind with position 0 can match only at the start, so this is a "starts with" test. The
    // system's reason is looked for separately, which leaves the text between them open.
    EXPECT_EQ(log.Lines().front().text.rfind("Preferences could not be saved: Could not write " + file_.string() + ".", 0), 0u)
        << log.Lines().front().text;
    EXPECT_NE(log.Lines().front().text.find("No space left on device"), std::string::npos);
    EXPECT_EQ(files::ReadFile(file_), previous);
    // The failed write must also clean up after itself: a leftover temporary file would show up in
    // this set.
    EXPECT_EQ(Listing(), (std::set<std::string>{"preferences.json"}));

    // Reload throws away the 99 that never reached the disk, so the older 10 comes back.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("score"), 10);

    // With the fault lifted, the next change writes normally. The earlier failure has not switched
    // saving off.
    files::SetWriteFaultForTesting({});
    Preferences::SetInt("score", 99);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("score"), 99);
}

// Damage to the document as a whole costs the whole store: the file is renamed, one error is
// logged, and no entry is taken over. Single bad entries are treated more mildly in a later test.
TEST_F(PreferencesTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
        std::string problem;  // "<what>, at <where>"
    };
    const Case cases[] = {
        {"not JSON", "{\"version\": 1,\n \"entries\": {oops}}", "not valid JSON, at line 2, column 14"},
        {"empty file", "", "not valid JSON, at line 1, column 1"},
        {"cut short", R"({"version":1,"entries":{"n":{"int":3})", "not valid JSON, at line 1, column 38"},
        {"not an object", "[1, 2]", "expected an object, at the top level"},
        {"no version", R"({"entries":{}})", "\"version\" is missing, at the top level"},
        {"version text", R"({"version":"1","entries":{}})", "\"version\" is not an integer, at /version"},
        {"newer version", R"({"version":2,"entries":{}})", "unsupported version 2, at /version"},
        {"no entries", R"({"version":1})", "\"entries\" is missing, at the top level"},
        {"entries a list", R"({"version":1,"entries":[]})", "\"entries\" is not an object, at /entries"},
        {"number overflow", R"({"version":1,"entries":{"f":{"float":1e999}}})",
         "number overflow parsing '1e999', at a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStore(c.content);
        LogCapture log;
        Preferences::Reload();

        const std::string aside = file_.string() + ".damaged";
        // Comparing the full list also proves that nothing else was logged, such as a second
        // message for the same file.
        EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Error, "Preferences file " + file_.string() +
                                                                           " is damaged (" + c.problem +
                                                                           "); it was kept as " + aside +
                                                                           " and the store starts empty"}}));
        EXPECT_EQ(files::ReadFile(aside), c.content);
        // The damaged file is moved, not copied, so its old name is free for a new store.
        EXPECT_FALSE(fs::exists(file_));
        // The cut short case contains a complete entry "n" before the text breaks off. It must not
        // be picked up from the partial parse.
        EXPECT_FALSE(Preferences::HasKey("n"));

        // The next change writes a fresh store and leaves the damaged copy alone.
        Preferences::SetInt("fresh", 1);
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("fresh"), 1);
        EXPECT_EQ(files::ReadFile(aside), c.content);
        // Without this the next case would find the name taken, and its copy would get a numbered
        // name instead of the one expected above. The fresh store may stay, since the next
        // WriteStore replaces it.
        fs::remove(aside);
    }
}

// Three damaged files in a row must not overwrite one another. The first gets the plain suffix,
// and later ones get .1 and .2, the first free number each time.
TEST_F(PreferencesTest, EarlierDamagedCopiesAreKept) {
    LogCapture log;
    WriteStore("first");
    Preferences::Reload();
    WriteStore("second");
    Preferences::Reload();
    WriteStore("third");
    Preferences::Reload();

    EXPECT_TRUE(log.Contains("; it was kept as " + file_.string() + ".damaged.1 and the store starts empty"));
    EXPECT_EQ(files::ReadFile(file_.string() + ".damaged"), "first");
    EXPECT_EQ(files::ReadFile(file_.string() + ".damaged.1"), "second");
    EXPECT_EQ(files::ReadFile(file_.string() + ".damaged.2"), "third");
}

TEST_F(PreferencesTest, BadEntriesAreSkippedWithAWarningNamingTheKey) {
    struct Bad {
        const char* key;
        const char* entry;
        const char* why;
    };
    // The numbers sit just outside or well outside the limits: -2147483649 is one below the
    // smallest 32-bit integer. 1e300 fits a double but not a float, so the file parses and only
    // this entry is lost, unlike 1e999 in the damaged file cases.
    const Bad bad[] = {
        {"fraction", R"({"int":1.5})", "\"int\" is not a 32-bit integer"},
        {"too big", R"({"int":3000000000})", "\"int\" is not a 32-bit integer"},
        {"too small", R"({"int":-2147483649})", "\"int\" is not a 32-bit integer"},
        {"word", R"({"float":"abc"})", "\"float\" is not a number"},
        {"huge", R"({"float":1e300})", "\"float\" is beyond the 32-bit range"},
        {"number", R"({"string":5})", "\"string\" is not a string"},
        {"bare", "7", "expected an object with one member, \"int\", \"float\" or \"string\""},
        {"two", R"({"int":1,"float":2})", "expected an object with one member, \"int\", \"float\" or \"string\""},
        {"none", "{}", "expected an object with one member, \"int\", \"float\" or \"string\""},
        {"bool", R"({"bool":true})", "unknown kind \"bool\""},
        {"say \"hi\"", R"({"int":"1"})", "\"int\" is not a 32-bit integer"},
    };
    // Two entries that must survive among the bad ones. "edge" is exactly the smallest 32-bit
    // integer, one above the value refused as too small.
    nlohmann::json entries = {{"good", {{"int", 4}}}, {"edge", {{"int", -2147483648}}}};
    for (const Bad& b : bad) entries[b.key] = nlohmann::json::parse(b.entry);
    WriteStore(nlohmann::json{{"version", 1}, {"entries", entries}}.dump());

    LogCapture log;
    Preferences::Reload();

    std::set<std::string> expected;
    // Dumping the key as JSON gives it quotes and escapes, so a key that contains quotes appears
    // in the message as "say \"hi\"".
    for (const Bad& b : bad)
        expected.insert("Preferences file " + file_.string() + ": entry " + nlohmann::json(b.key).dump() +
                        " is skipped (" + b.why + ")");
    // Sets are used because the order in which the entries are visited is not part of what is
    // tested.
    std::set<std::string> warnings;
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Warning) << line.text;
        warnings.insert(line.text);
    }
    EXPECT_EQ(warnings, expected);
    EXPECT_EQ(Preferences::GetInt("good"), 4);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(Preferences::GetInt("edge"), -2147483647 - 1);
    for (const Bad& b : bad) EXPECT_FALSE(Preferences::HasKey(b.key)) << b.key;
    // Skipping entries does not count as damage: the file stays where it is and no copy is set
    // aside.
    EXPECT_EQ(Listing(), (std::set<std::string>{"preferences.json"}));
}

TEST_F(PreferencesTest, InvalidUtf8IsRefused) {
    LogCapture log;
    // The byte 0xff never occurs in UTF-8. Offsets in the messages count from 0, so after "a" and
    // "b" it is byte 2.
    Preferences::SetString("name", "ab\xff");
    // 0xc3 starts a two-byte sequence, but the key ends there. Keys are checked as well as values,
    // and the message says which of the two was at fault.
    Preferences::SetInt("\xc3", 1);
    Preferences::SetFloat("\xed\xa0\x80", 1.0f);  // a UTF-16 surrogate
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Preferences.SetString: the value for key \"name\" is not valid UTF-8 (at byte 2); "
                               "nothing was stored",
                               "Preferences.SetInt: the key is not valid UTF-8 (at byte 0); nothing was stored",
                               "Preferences.SetFloat: the key is not valid UTF-8 (at byte 0); nothing was stored",
                           }));
    EXPECT_FALSE(Preferences::HasKey("name"));
    EXPECT_FALSE(Preferences::HasKey("\xc3"));
}

// No Reload is called in this test: the store has to notice by itself that the data folder has
// changed, and load the file that belongs to the new one.
TEST_F(PreferencesTest, FollowsTheDataFolder) {
    Preferences::SetInt("where", 1);
    const fs::path other = folder_ / "other";
    DataFolder::SetOverride(other);
    EXPECT_FALSE(Preferences::HasKey("where"));
    // The folder "other" was never made by the test, so it has to exist by the time this write is
    // done.
    Preferences::SetInt("where", 2);
    EXPECT_TRUE(fs::exists(other / "preferences.json"));

    DataFolder::SetOverride(folder_);
    // The 2 went to the other folder's file only, so going back finds the first value unchanged.
    EXPECT_EQ(Preferences::GetInt("where"), 1);
}

TEST_F(PreferencesTest, UnwritableFolderKeepsValuesInMemory) {
    // This only has to create a regular file, so that a path below it is impossible. Its text
    // plays no part, as the data folder moves on before the store is used.
    WriteStore("{}");
    DataFolder::SetOverride(file_ / "sub");  // a folder that cannot exist under a file
    LogCapture log;
    Preferences::SetInt("volume", 8);
    EXPECT_EQ(Preferences::GetInt("volume"), 8);
    // One message is expected for the one failed save. Reading the value back afterwards adds
    // none.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Preferences could not be saved: Could not create folder " +
                                                     (file_ / "sub").string() + ": Not a directory"}));
}

// A FIFO in the store's place would block the open to read it (waiting for a writer that never comes);
// it, a folder and a device are refused unopened and set aside like a damaged file, and the store
// works on. Were the check to come after the open, the FIFO case would hang until the test's time limit.
TEST_F(PreferencesTest, WhatIsNotARegularFileIsRefusedUnopenedAndSetAside) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*make)(const fs::path&);
        const char* kind;
    };
    std::vector<Case> cases = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO"},
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "a folder"},
    };
    // A link stands in for a device, since making a device node needs special rights. The case is
    // left out where /dev/null is missing.
    if (fs::is_character_file("/dev/null"))
        cases.push_back({"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
                         "a character device"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(file_);
        LogCapture log;
        Preferences::Reload();

        const std::string aside = file_.string() + ".damaged";
        EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Error, "Preferences file " + file_.string() +
                                                                           " cannot be read: not a regular file (" +
                                                                           c.kind + "); it was kept as " + aside +
                                                                           " and the store starts empty"}}));
        // symlink_status looks at the link itself, so this shows that the link was moved, whatever
        // it points to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        Preferences::SetInt("after", 5);
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("after"), 5);
        // The folder case holds a subfolder, which a plain remove would refuse. For the link, only
        // the link goes and its target is left alone.
        fs::remove_all(aside);
        // The SetInt above put a regular file here. It must go, because mkfifo and create_symlink
        // both fail on a name that exists.
        fs::remove(file_);
    }
}

// The pid of a process that has ended (until the system gives it to another).
pid_t EndedPid() {
    const pid_t child = ::fork();
    // _exit ends the child at once, without running exit handlers or flushing output buffers
    // copied from the test program.
    if (child == 0) ::_exit(0);
    // Waiting for the child also reaps it. Until then it would remain as a zombie whose pid still
    // counts as existing.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A write killed midway leaves its temporary file; the next start removes those of the store's own
// file whose writer has ended, and nothing else.
TEST_F(PreferencesTest, TemporaryFilesOfKilledWritesAreRemovedAtStart) {
    Preferences::SetInt("kept", 7);
    const std::string ended = std::to_string(EndedPid());
    // The parent process outlives this test, so its pid stands for a writer that may still be
    // busy.
    const std::string running = std::to_string(::getppid());
    // Temporary names have the form file name, writer's pid, a dash, a number and ".tmp". The
    // number plays no part in the decision, so both 0 and 41 go.
    const std::vector<std::string> stale = {"preferences.json." + ended + "-0.tmp",
                                            "preferences.json." + ended + "-41.tmp"};
    // Each name is spared for its own reason: the store itself, a writer still running, a
    // temporary file of a different target, and a damaged copy that is no temporary file.
    const std::set<std::string> kept = {"preferences.json", "preferences.json." + running + "-2.tmp",
                                        "notes.json." + ended + "-0.tmp", "preferences.json.damaged"};
    for (const std::string& name : stale) ASSERT_TRUE(files::WriteFileAtomically(folder_ / name, "{\"vers"));
    for (const std::string& name : kept) {
        // The store was already written by SetInt above. Overwriting it with "other" would lose
        // the value checked at the end and make it a damaged file.
        if (name != "preferences.json") {
            ASSERT_TRUE(files::WriteFileAtomically(folder_ / name, "other"));
        }
    }

    LogCapture log;
    Preferences::Reload();

    EXPECT_EQ(Listing(), kept);
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Info, "Preferences: removed 2 temporary files left by "
                                                                  "interrupted writes beside " + file_.string()}}));
    EXPECT_EQ(Preferences::GetInt("kept"), 7);
    EXPECT_EQ(files::ReadFile(folder_ / "preferences.json.damaged"), "other");
}

}  // namespace
}  // namespace engine
