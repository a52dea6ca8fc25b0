/*
 * Checks how the data folder is chosen, when that choice is made again and how the folder is
 * created. The override and the environment variables belong to the whole process, so the fixture
 * puts both back after each test. A resolved path is kept until SetOverride is called, so a test
 * must set its variables first and call SetOverride after them.
 */
#include "engine/os/data_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Saves the variables the data folder reads and puts them back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment() {
        for (const char* name : {"CRICKET_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // Copies the text, because a later setenv may invalidate the pointer from getenv. An
            // unset variable is stored as nullopt, so it is unset again and not left empty.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) Set(name.c_str(), value);
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        // The final 1 makes setenv replace an existing value.
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // then holds the real name.
        std::string pattern = (fs::temp_directory_path() / "cricket-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
    }
    void TearDown() override {
        DataFolder::SetOverride({});
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of the teardown.
        fs::remove_all(temp_, ec);
    }

    // As a member it is restored by its destructor, even when an assertion ends the test early.
    ScopedEnvironment environment_;
    fs::path temp_;
};

TEST_F(DataFolderTest, ResolutionOrder) {
    using Text = std::optional<std::string>;
    struct Case {
        const char* name;
        fs::path override;
        Text cricket, xdg, home;
        fs::path expected;
    };
    // Sources of lower priority stay set in the first rows, so each row shows which one wins.
    // CRICKET_DATA_DIR is used as it stands, while the XDG and HOME folders get a subfolder.
    const Case cases[] = {
        {"override first", "/o/data", "/c", "/x", "/h", "/o/data"},
        {"then CRICKET_DATA_DIR", {}, "/c", "/x", "/h", "/c"},
        {"then XDG_DATA_HOME", {}, std::nullopt, "/x", "/h", "/x/cricket"},
        {"empty counts as unset", {}, "", "/x", "/h", "/x/cricket"},
        {"relative XDG_DATA_HOME is ignored", {}, std::nullopt, "share", "/h", "/h/.local/share/cricket"},
        {"then HOME", {}, std::nullopt, std::nullopt, "/h", "/h/.local/share/cricket"},
        {"else the working folder", {}, std::nullopt, "", std::nullopt, "./cricket-data"},
        {"empty HOME", {}, std::nullopt, std::nullopt, "", "./cricket-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment::Set("CRICKET_DATA_DIR", c.cricket);
        ScopedEnvironment::Set("XDG_DATA_HOME", c.xdg);
        ScopedEnvironment::Set("HOME", c.home);
        // Has to follow the variables: it makes Path resolve again, even when the override is
        // empty.
        DataFolder::SetOverride(c.override);
        EXPECT_EQ(DataFolder::Path(), c.expected);
    }
}

TEST_F(DataFolderTest, ResolvedOncePerOverrideChange) {
    ScopedEnvironment::Set("CRICKET_DATA_DIR", "/first");
    // Drops a path that an earlier test may have resolved.
    DataFolder::SetOverride({});
    const auto revision = DataFolder::OverrideRevision();
    EXPECT_EQ(DataFolder::Path(), "/first");

    ScopedEnvironment::Set("CRICKET_DATA_DIR", "/second");
    EXPECT_EQ(DataFolder::Path(), "/first");
    EXPECT_EQ(DataFolder::OverrideRevision(), revision);

    DataFolder::SetOverride({});
    EXPECT_EQ(DataFolder::Path(), "/second");
    // The revision changes although the override is empty both times, so it counts calls that
    // reset the path, not differences in value.
    EXPECT_NE(DataFolder::OverrideRevision(), revision);
}

TEST_F(DataFolderTest, EnsureExistsCreatesTheFolderOnlyWhenAsked) {
    // Two missing levels, so the parent has to be created as well.
    const fs::path folder = temp_ / "deep" / "er";
    DataFolder::SetOverride(folder);
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_FALSE(fs::exists(folder));

    LogCapture log;
    EXPECT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(fs::is_directory(folder));
    // An existing folder is a success and logs nothing.
    EXPECT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataFolderTest, EnsureExistsReportsWhatIsInTheWay) {
    const fs::path file = temp_ / "file";
    // Without this file nothing would be in the way and both rows would fail for the wrong reason.
    ASSERT_TRUE(files::WriteFileAtomically(file, "x"));
    struct Case {
        fs::path folder;
        std::string reason;
    };
    const Case cases[] = {
        {file, "something other than a folder is in the way"},
        {file / "sub", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        DataFolder::SetOverride(c.folder);
        LogCapture log;
        EXPECT_FALSE(DataFolder::EnsureExists());
        // Comparing the whole list also proves that exactly one line is logged.
        EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Error, "Data folder " + c.folder.string() +
                                                                           " cannot be created: " + c.reason}}));
    }
}

}  // namespace
}  // namespace engine
