// The human bot (--autoplay=human:MS): how its spread is read, and that it swings around
// the best moment of each delivery, exactly on it with no spread, the same way each time
// for a seed.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Both ends of the accepted range, 0 and 1000, are read as well as a value between them. The
// refused texts include 1001, the first whole number past the upper end.
TEST(HumanBotTest, ReadsTheSpreadInWholeMilliseconds) {
    const std::pair<const char*, int> good[] = {
        {"--autoplay=human:30", 30}, {"--autoplay=human:0", 0}, {"--autoplay=human:1000", 1000}};
    for (const auto& [arg, ms] : good) {
        std::string error;
        auto o = ParseCommandLine({arg}, error);
        // ASSERT rather than EXPECT, because the next lines read through `o`, which holds nothing
        // when the parse failed.
        ASSERT_TRUE(o) << arg << ": " << error;
        EXPECT_TRUE(o->autoplay);
        EXPECT_EQ(o->spreadMs, ms) << arg;
    }
    std::string error;
    // In the second list the later option wins and must also take back the 30 that the first one
    // set. Unset is -1 because 0 is itself a valid spread.
    for (const auto& args : {std::vector<std::string>{"--autoplay=good"}, {"--autoplay=human:30", "--autoplay=0.5"}}) {
        auto plain = ParseCommandLine(args, error);
        ASSERT_TRUE(plain) << error;
        EXPECT_EQ(plain->spreadMs, -1) << "the other skills are not the human bot: " << args.back();
    }

    for (const char* bad : {"human:", "human:-5", "human:1001", "human:2.5", "human:ms", "human:30ms"}) {
        EXPECT_FALSE(ParseCommandLine({std::string("--autoplay=") + bad}, error)) << bad;
        // `error` is shared by all the turns and compared whole, so each refusal has to replace
        // the previous message, not add to it. The quoted part is everything after `--autoplay=`,
        // such as 'human:2.5'.
        EXPECT_EQ(error, std::string("--autoplay=human:MS needs a spread in whole milliseconds from 0 to 1000, got '") +
                             bad + "'");
    }
}

Options HumanRun(int spreadMs, const std::string& name) {
    Options o;
    o.headless = true;
    o.fast = true;
    o.autoplay = true;
    o.spreadMs = spreadMs;
    o.mode = MatchMode::Quick;
    o.team = 2;
    o.opponent = 5;
    o.scene = kMatchScene;
    o.frames = 100'000;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.dataDir = (engine::testing::UniqueTempPath("cricket-human-" + name)).string();
    return o;
}

std::string PlayRun(const Options& o) {
    std::ostringstream out;
    // EXPECT, since an ASSERT cannot be used in a function that returns a value. The log of a
    // failed run still goes back to the caller.
    EXPECT_EQ(RunHeadless(o, out), 0);
    return out.str();
}

// Each ball's "swing SIDE to meet it AIM after release (OUTCOME at BEST)" as (AIM, BEST).
std::vector<std::pair<std::string, std::string>> Aims(const std::string& log) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::string mark = " to meet it ", after = " after release (", at = " at ";
    // From "to meet it 0.45 s after release (FOUR at 0.47 s)" this takes "0.45 s" and "0.47 s".
    // The three searches follow one another, so the phrase must be logged whole and in this order.
    for (size_t from = log.find(mark); from != std::string::npos; from = log.find(mark, from + 1)) {
        const size_t aim = from + mark.size(), open = log.find(after, aim), best = log.find(at, open);
        const size_t bestFrom = best + at.size();
        out.emplace_back(log.substr(aim, open - aim), log.substr(bestFrom, log.find(')', bestFrom) - bestFrom));
    }
    return out;
}

// How often `text` comes in the log.
size_t Count(const std::string& log, const std::string& text) {
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

// Aim and best moment are compared as logged text, so they agree to the precision the log prints.
// The contact lines have a colon after "release" where the aim lines have a bracket, which keeps
// the two counts apart.
TEST(HumanBotTest, WithoutSpreadAimsExactlyAtTheBestMomentAndLogsEachContact) {
    const std::string log = PlayRun(HumanRun(0, "exact"));
    EXPECT_THAT(log, HasSubstr("[Info] Autoplay: the bot plays a quick match, skill human:0 (a spread of 0 ms)"));
    EXPECT_THAT(log, HasSubstr("[Info] Autoplay: quick match over: "));
    const auto aims = Aims(log);
    // With no swings found, the loop below would pass without checking anything.
    ASSERT_GT(aims.size(), 0u);
    for (const auto& [aim, best] : aims) EXPECT_EQ(aim, best);
    // Each swing's contact is logged with the outcome the game scored.
    EXPECT_EQ(Count(log, " after release: "), aims.size());
    EXPECT_THAT(log, Not(HasSubstr("[Error]")));
}

TEST(HumanBotTest, ASpreadMissesTheBestMomentYetRepeatsWithTheSeed) {
    // One Options object serves both runs, so seed, teams and data folder are the same for each.
    const Options o = HumanRun(60, "spread");
    const std::string log = PlayRun(o);
    const auto aims = Aims(log);
    ASSERT_GT(aims.size(), 0u);
    // One differing aim is enough, as a small miss can still print the same text as the best
    // moment.
    const auto off = std::count_if(aims.begin(), aims.end(), [](const auto& a) { return a.first != a.second; });
    EXPECT_GT(off, 0) << "a spread of 60 ms moves the aim";
    // The advert service's first start is logged once per process only.
    auto comparable = [](std::string text) {
        // Both runs share this process, so only the first can hold the line. It is cut from both
        // texts before the whole logs are compared.
        const std::string once = "[Info] Ads: video service initialised\n";
        for (size_t at = text.find(once); at != std::string::npos; at = text.find(once)) text.erase(at, once.size());
        return text;
    };
    EXPECT_EQ(comparable(PlayRun(o)), comparable(log)) << "the same seed plays the same match";
}

}  // namespace
}  // namespace cricket
