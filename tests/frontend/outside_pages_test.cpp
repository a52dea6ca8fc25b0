/*
 * Checks how a page's key becomes an address and whether that address reaches the browser.
 * Address() looks the key up in a JSON file below the resources folder, and Open() passes the
 * result on to the browser, which may refuse it. The tests write small files of their own, except
 * the first, which points the asset root at the shipped ones. Failures are told apart by the log:
 * a failed lookup logs under OutsidePages, a refused address under Browser.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/scene_file.h"
#include "engine/os/browser.h"
#include "frontend/outside_pages.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

using engine::LogLevel;

class OutsidePagesTest : public engine::testing::EngineTest {};

TEST_F(OutsidePagesTest, TheShippedFileHoldsACheckedAddressForEveryKey) {
    engine::SceneFile::AssetRoot(CRICKET_ASSETS_FOR_TESTS);
    for (std::string_view key : {OutsidePages::kStore, OutsidePages::kOtherGame, OutsidePages::kMakerListing,
                                 OutsidePages::kLeagueLive, OutsidePages::kLeagueSchedule, OutsidePages::kMakerSite}) {
        SCOPED_TRACE(std::string(key));
        const auto address = OutsidePages::Address(key);
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(engine::Browser::Check(*address), "");
        // No real company: every host lies under the reserved .example domain.
        const std::string host = address->substr(8, address->find('/', 8) - 8);
        EXPECT_TRUE(host.ends_with(".example")) << host;
    }
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_FALSE(log.Contains("rror"));
}

TEST_F(OutsidePagesTest, CommentsAreAllowed) {
    // Standard JSON has no comments, so the parser must be told to skip them. Both kinds are
    // tried, one before the object and one inside it.
    WriteFile("resources/pages.json", "// pages\n{ /* the store */ \"store\": \"https://a.example/x\" }\n");
    EXPECT_EQ(OutsidePages::Address("store", "pages.json"), "https://a.example/x");
}

TEST_F(OutsidePagesTest, ABadFileOrKeyIsAnErrorNamingTheFileAndTheKey) {
    struct Row {
        const char* name;
        const char* file;  // below resources/; empty: not written
        const char* text;
        const char* error;
        // Null unless a row sets it, so most rows expect a single message.
        const char* also = nullptr;  // a further line that must be there
    };
    const Row rows[] = {
        {"missing file", "none.json", nullptr,
         "OutsidePages: resources/none.json cannot be read; page \"store\" not opened"},
        {"not JSON", "broken.json", "{\"store\": ",
         "OutsidePages: resources/broken.json is not valid JSON; page \"store\" not opened",
         // The parser's own line names the file, the line and the column.
         "resources/broken.json: parse error at line 1"},
        {"not an object", "list.json", "[\"https://a.example/\"]",
         "OutsidePages: resources/list.json is not a JSON object; page \"store\" not opened"},
        {"no key", "other.json", "{\"makerSite\": \"https://a.example/\"}",
         "OutsidePages: resources/other.json has no key \"store\"; page \"store\" not opened"},
        {"not a string", "number.json", "{\"store\": 42}",
         "OutsidePages: resources/number.json: \"store\" is not a string; page \"store\" not opened"},
        {"outside the folder", "../pages.json", nullptr,
         "OutsidePages: \"../pages.json\" is not a file below the resources folder; page \"store\" not opened"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this, a message from an earlier row could satisfy a later one.
        log.Clear();
        // Rows with null text write no file: one needs it missing, the other is refused for its
        // path.
        if (row.text) WriteFile(std::string("resources/") + row.file, row.text);
        EXPECT_FALSE(OutsidePages::Open("store", row.file));
        EXPECT_TRUE(log.Has(LogLevel::Error, row.error));
        // The lookup must fail before the browser is asked at all.
        EXPECT_FALSE(log.Contains("Browser:"));
        if (row.also) {
            EXPECT_TRUE(log.Contains(row.also));
        }
    }
}

TEST_F(OutsidePagesTest, AnAddressTheBrowserRefusesIsNotOpened) {
    // The file and key are valid here, so the refusal has to come from the browser's own check.
    WriteFile("resources/pages.json", R"({"store": "file:///etc/passwd"})");
    EXPECT_FALSE(OutsidePages::Open("store", "pages.json"));
    EXPECT_TRUE(log.Contains("Browser: refused to open \"file:///etc/passwd\""));
}

// A refused address is logged with the characters that would reorder or hide the rest of
// the line escaped, as control characters are.
TEST_F(OutsidePagesTest, ARefusedAddressIsLoggedWithBidirectionalControlsEscaped) {
    struct Row {
        const char* character;
        const char* escaped;
    };
    const Row rows[] = {
        {"\x1b", "\\x1B"},  // a control character, escaped as before
        {"\u202A", "\\u202A"}, {"\u202B", "\\u202B"}, {"\u202C", "\\u202C"}, {"\u202D", "\\u202D"},
        {"\u202E", "\\u202E"}, {"\u2066", "\\u2066"}, {"\u2067", "\\u2067"}, {"\u2068", "\\u2068"},
        {"\u2069", "\\u2069"}, {"\u200E", "\\u200E"}, {"\u200F", "\\u200F"}, {"\u061C", "\\u061C"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.escaped);
        log.Clear();
        // Built as a JSON value so that dump() does the quoting; the raw control character \x1b
        // would not be valid inside a JSON string. After a right-to-left override, "gpj.exe" would
        // be displayed as "exe.jpg".
        const nlohmann::json pages = {{"store", std::string("https://a.example/") + row.character + "gpj.exe"}};
        WriteFile("resources/pages.json", pages.dump());
        EXPECT_FALSE(OutsidePages::Open("store", "pages.json"));
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("Browser: refused to open \"https://a.example/") +
                                                 row.escaped +
                                                 "gpj.exe\": the address holds a space, a control or a non-ASCII "
                                                 "character"))
            << ::testing::PrintToString(log.Texts());
        // The escaped form being present is not enough: the raw character must appear nowhere in
        // the log.
        EXPECT_FALSE(log.Contains(row.character));
    }
}

}  // namespace
}  // namespace cricket
