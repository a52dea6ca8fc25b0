/*
 * Exercises atomic writes, guarded reads and the removal of leftover temporaries against real
 * files on disk. The fixture gives each test a root folder of its own, and Listing() names
 * everything under it, so a stray temporary fails a test just as wrong content does. The write
 * fault is set through a free function rather than held by the fixture, so TearDown clears it
 * before the next test begins. WriteFileAtomically also prepares files for tests of other
 * functions, so a break in it shows up in those as well.
 */
#include "engine/base/files.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine::files {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string;
        // afterwards it holds the name of the folder that was made.
        std::string pattern = (fs::temp_directory_path() / "cricket-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // Reached only once the folder exists: a failed ASSERT returns from SetUp and leaves root_
        // empty.
        root_ = pattern;
    }
    void TearDown() override {
        // InterruptedWriteLeavesPreviousFileIntact sets a fault that refers to its own locals. If
        // an assertion ends that test early, the fault would outlive them unless it is dropped
        // here.
        SetWriteFaultForTesting({});
        std::error_code ec;
        // Deleting an entry needs write permission on its folder, so the owner's rights are
        // restored first; otherwise the folder made read-only by one test would stay behind. A
        // folder is visited before the iterator enters it, so its rights are back in time.
        for (const auto& entry : fs::recursive_directory_iterator(root_, ec))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    // Names of everything under the root, relative to it.
    std::set<std::string> Listing() const {
        std::set<std::string> names;
        // Directory order is unspecified, and the set makes comparisons independent of it. Folders
        // count as entries too: a/b/c.bin alone gives the three names "a", "a/b" and "a/b/c.bin".
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            names.insert(fs::relative(entry.path(), root_).string());
        return names;
    }

    fs::path root_;
};

// Every byte value, a NUL among them, repeated past one read buffer.
std::string BinaryBytes(std::size_t size) {
    std::string bytes(size, '\0');
    // 7 shares no factor with 256, so the values run through all 256 bytes before repeating: 3,
    // 10, 17 and so on, 255 at index 36, then 6. The NUL comes at index 219, where 219 * 7 + 3 is
    // 1536, six times 256.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 256);
    return bytes;
}

TEST_F(FilesTest, WriteCreatesFoldersAndReplacesContent) {
    const fs::path target = root_ / "a" / "b" / "c.bin";
    // 204817 bytes, deliberately no round size, so the last chunk of a buffered copy is a partial
    // one.
    const std::string big = BinaryBytes(200 * 1024 + 17);
    std::string error = "unchanged";

    ASSERT_TRUE(WriteFileAtomically(target, big, &error));
    EXPECT_EQ(ReadFile(target), big);
    // A successful write leaves the caller's error string alone; callers must look at the result,
    // not at the string.
    EXPECT_EQ(error, "unchanged");

    // One byte after 204817: if the old content were overwritten without being cut off, its tail
    // would show here.
    ASSERT_TRUE(WriteFileAtomically(target, "x"));
    EXPECT_EQ(ReadFile(target), "x");
    ASSERT_TRUE(WriteFileAtomically(target, ""));
    EXPECT_EQ(ReadFile(target), "");
    EXPECT_EQ(Listing(), (std::set<std::string>{"a", "a/b", "a/b/c.bin"}));
}

TEST_F(FilesTest, WriteKeepsPermissionsOfTheReplacedFile) {
    const fs::path target = root_ / "secret.json";
    ASSERT_TRUE(WriteFileAtomically(target, "old"));
    // Narrower than the 0644 that a file created with 0666 gets under a umask of 022, so a
    // replacement that took default permissions would be noticed.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilesTest, WriteFailsCleanlyWhereNoFileCanBe) {
    fs::create_directories(root_ / "folder");
    ASSERT_TRUE(WriteFileAtomically(root_ / "folder" / "inside.txt", "kept"));
    ASSERT_TRUE(WriteFileAtomically(root_ / "plain.txt", "plain"));

    struct Case {
        const char* name;
        fs::path target;
        std::string expected;  // the start of the error
    };
    // Each target fails at another step, as the messages show: making the parent folder, replacing
    // the target, writing. Joining an empty name only adds a trailing separator, which gives a
    // path without a file name.
    const Case cases[] = {
        {"parent is a file", root_ / "plain.txt" / "child.txt",
         "Could not create folder " + (root_ / "plain.txt").string() + ": "},
        {"target is a folder", root_ / "folder", "Could not replace " + (root_ / "folder").string() + ": "},
        {"no file name", root_ / "folder" / "", "Could not write " + (root_ / "folder" / "").string() + ": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(c.target, "new bytes", &error));
        // rfind with position 0 can match only at the very start, so this is a prefix test. What
        // follows the prefix is left open, and the whole message is printed on failure.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_EQ(Listing(), (std::set<std::string>{"folder", "folder/inside.txt", "plain.txt"}));
        EXPECT_EQ(ReadFile(root_ / "folder" / "inside.txt"), "kept");
        EXPECT_EQ(ReadFile(root_ / "plain.txt"), "plain");
    }
}

TEST_F(FilesTest, WriteIntoReadOnlyFolderFailsAndKeepsTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const fs::path folder = root_ / "locked";
    ASSERT_TRUE(WriteFileAtomically(folder / "data.txt", "old"));
    // Read and execute still let the folder be listed and entered, but nothing in it can be
    // created or renamed. The file itself stays writable, so a write that opened data.txt in place
    // would succeed and fail this test.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder / "data.txt", "new", &error));
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    EXPECT_EQ(ReadFile(folder / "data.txt"), "old");
}

TEST_F(FilesTest, InterruptedWriteLeavesPreviousFileIntact) {
    const fs::path target = root_ / "save.dat";
    const fs::path other = root_ / "other.dat";
    const std::string previous = BinaryBytes(4096);
    ASSERT_TRUE(WriteFileAtomically(target, previous));
    // The predicate matches the final path, although the error below names the temporary, whose
    // name is the target's followed by a dot and more.
    SetWriteFaultForTesting([&](const fs::path& p) { return p == target; });

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(target, BinaryBytes(100000), &error));
    EXPECT_EQ(error.rfind("Could not write " + (root_ / "save.dat.").string(), 0), 0u) << error;
    EXPECT_NE(error.find(": No space left on device"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(target), previous);
    EXPECT_EQ(Listing(), (std::set<std::string>{"save.dat"}));

    // The fault answers per target; other files are written as usual.
    EXPECT_TRUE(WriteFileAtomically(other, "fine"));

    // An empty function switches the fault off, and the same target can be written again.
    SetWriteFaultForTesting({});
    EXPECT_TRUE(WriteFileAtomically(target, "after"));
    EXPECT_EQ(ReadFile(target), "after");
}

TEST_F(FilesTest, ReadFileAnswersNothingForMissingFilesAndFolders) {
    EXPECT_EQ(ReadFile(root_ / "missing"), std::nullopt);
    EXPECT_EQ(ReadFile(root_), std::nullopt);
    ASSERT_TRUE(WriteFileAtomically(root_ / "empty", ""));
    // An empty file gives an empty string, which is distinct from the nullopt of a file that
    // cannot be read.
    EXPECT_EQ(ReadFile(root_ / "empty"), "");
}

// A FIFO, a folder or a device opened to read would block (a FIFO waits for a writer) or give
// nonsense: each is refused before it is opened, by what it is, also behind a symbolic link. Were the
// check to come after the open, the FIFO case would hang and the test's time limit would end it.
TEST_F(FilesTest, ReadFileRefusesWhatIsNotARegularFileBeforeOpeningIt) {
    ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
    fs::create_directories(root_ / "folder");
    fs::create_symlink(root_ / "fifo", root_ / "link-to-fifo");
    struct Case {
        const char* name;
        fs::path path;
        std::string error;
    };
    // The link is reported as the FIFO it leads to, so the check follows links. IsRegularFile and
    // ReadFile must give the same message for each case.
    std::vector<Case> cases = {
        {"FIFO", root_ / "fifo", "not a regular file (a FIFO)"},
        {"folder", root_ / "folder", "not a regular file (a folder)"},
        {"link to a FIFO", root_ / "link-to-fifo", "not a regular file (a FIFO)"},
        {"missing", root_ / "missing", "No such file or directory"},
    };
    if (fs::is_character_file("/dev/null"))
        cases.push_back({"device", "/dev/null", "not a regular file (a character device)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error = "unset";
        EXPECT_FALSE(IsRegularFile(c.path, &error));
        EXPECT_EQ(error, c.error);
        // Reset so that the message of the first call cannot pass for that of ReadFile.
        error = "unset";
        EXPECT_EQ(ReadFile(c.path, &error), std::nullopt);
        EXPECT_EQ(error, c.error);
    }

    // A link to a regular file is read through.
    { std::ofstream(root_ / "plain.txt") << "plain"; }
    // The stream above sits in a block of its own, so it is flushed and closed before the file is
    // read.
    fs::create_symlink(root_ / "plain.txt", root_ / "link-to-plain");
    std::string error = "unchanged";
    EXPECT_TRUE(IsRegularFile(root_ / "link-to-plain", &error));
    EXPECT_EQ(ReadFile(root_ / "link-to-plain", &error), "plain");
    EXPECT_EQ(error, "unchanged");
}

// The pid of a process that has ended (until the system gives it to another).
pid_t EndedPid() {
    const pid_t child = ::fork();
    // _exit ends the child without running exit handlers or flushing the stdio buffers copied from
    // the parent, which would otherwise print test output twice.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has been reaped by now. A zombie would still hold its pid and look like an
    // existing process.
    return child;
}

TEST_F(FilesTest, StaleTemporariesOfEndedWritersAreRemovedAndNothingElse) {
    const std::string ended = std::to_string(EndedPid());
    const std::string self = std::to_string(::getpid());
    // The parent process serves as a writer other than this one that is still running.
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> stale = {
        "prefs.json." + ended + "-0.tmp",
        "prefs.json." + ended + "-17.tmp",
        "prefs.json." + self + "-99.tmp",  // this process is not writing it: a reused pid's leftover
    };
    // Apart from the live writer and the folder, these names each miss one part of the pattern
    // "file.pid-number.tmp": another file name, an extra suffix, a pid that is no number, or a
    // missing number or pid.
    const std::set<std::string> kept = {
        "prefs.json",
        "prefs.json." + running + "-3.tmp",  // a live process may be writing it now
        "other.json." + ended + "-0.tmp",
        "prefs.json." + ended + "-0.tmp.bak",
        "prefs.json.x-1.tmp",
        "prefs.json." + ended + "-.tmp",
        "prefs.json.-1.tmp",
        "prefs.json.damaged",
        "prefs.json." + ended + "-5.tmp",  // a folder, which no write makes
    };
    for (const std::string& name : stale) ASSERT_TRUE(WriteFileAtomically(root_ / name, "half"));
    for (const std::string& name : kept) {
        // Picks out the one entry of kept that has to be a folder; another name with this ending
        // would become a folder too.
        if (name.ends_with("-5.tmp")) {
            fs::create_directories(root_ / name);
        } else {
            ASSERT_TRUE(WriteFileAtomically(root_ / name, "keep"));
        }
    }

    std::vector<std::string> failures;
    std::vector<fs::path> removed = RemoveStaleTemporaries(root_ / "prefs.json", &failures);

    std::set<std::string> names;
    for (const fs::path& path : removed) names.insert(path.filename().string());
    EXPECT_EQ(names, std::set<std::string>(stale.begin(), stale.end()));
    // The returned paths and the disk are checked separately, so a file deleted but not reported,
    // or reported but still there, fails the test.
    EXPECT_EQ(Listing(), kept);
    EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace engine::files
