/*
 * Checks which addresses reach the launcher and what is logged when one is refused, cannot be
 * opened or has no launcher to go to. The launcher is static state, so tests install their own and
 * the fixture removes it afterwards.
 */
#include "engine/os/browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

struct BrowserTest : ::testing::Test {
    // The launcher outlives a test, and one of them captures a local vector by reference, which
    // would dangle if it stayed installed.
    void TearDown() override { Browser::SetLauncher({}); }
    LogCapture log;
};

TEST_F(BrowserTest, OpensOnlyPlainWebAddresses) {
    struct Case {
        std::string address;
        bool opens;
    };
    // Refused rows cover other schemes, a missing host, a user name before the host, characters
    // that are not allowed and excessive length.
    const std::vector<Case> cases = {
        {"https://example.org/cricket?x=1#top", true},
        {"HTTP://Example.org", true},
        {"http://[::1]:8080/", true},
        {"", false},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@example.org/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\"; rm -rf ~", false},
        {"https://example.org/\n", false},
        {"https://exa$mple.org/", false},
        {"https://example.org/caf\xc3\xa9", false},
        {"https://example.org/" + std::string(3000, 'a'), false},
    };
    std::vector<std::string> launched;
    Browser::SetLauncher([&](const std::string& a) {
        launched.push_back(a);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        launched.clear();
        EXPECT_EQ(Browser::Open(c.address), c.opens);
        // Check returns the reason for a refusal, empty when there is none, and must agree with
        // Open.
        EXPECT_EQ(Browser::Check(c.address).empty(), c.opens);
        // Returning false is not enough: a refused address must not reach the launcher at all.
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u);
    }
    EXPECT_TRUE(log.Contains("Browser: refused to open \"file:///etc/passwd\": only http and https addresses are opened"));
    EXPECT_TRUE(log.Contains("\\x0A"));  // a control character is escaped in the log line
}

TEST_F(BrowserTest, WithoutAWindowTheAddressGoesToTheLog) {
    // With no launcher set, logging the address counts as success.
    EXPECT_TRUE(Browser::Open("https://example.org/schedule"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Browser: https://example.org/schedule (not opened: no window)"));
}

TEST_F(BrowserTest, AFailedLaunchIsAnError) {
    // The launcher's false becomes the result of Open.
    Browser::SetLauncher([](const std::string&) { return false; });
    EXPECT_FALSE(Browser::Open("https://example.org/"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Browser: could not open https://example.org/"));
}

}  // namespace
}  // namespace engine
