// The whole --help text, pinned byte for byte, and what each option that takes a value
// says when the value is missing: the options table makes both, so both stay as they are.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"

namespace cricket {
namespace {

// Wording, line breaks and indentation all count, so a change to any option's help has to be made
// here in the same form, wrapped lines included.
TEST(HelpTextTest, IsPinnedByteForByte) {
    // The raw string begins right after its opening parenthesis, so the text has no blank first
    // line, and it ends with the newline after the last option. Nothing in it is escaped. A
    // closing parenthesis directly followed by a double quote would end the literal early, so help
    // text with that pair would need a delimiter of its own.
    const char* const expected = R"(Usage: cricket [options]

An arcade cricket batting game.

Options:
  --help             show this text and exit
  --version          show the version and exit
  --headless         run without a window on a manual clock and print the log
  --scene N          the scene of the build list to start in (default 0)
  --frames N         how many frames to run (headless: default 600, 60 per second;
                     a window runs until it is closed unless this is given)
  --seed N           seed of the random generator (default 1)
  --data-dir DIR     folder for stored settings (default: CRICKET_DATA_DIR, else the
                     user's data folder)
  --assets DIR       folder of the game's assets (default: CRICKET_ASSETS, else the
                     assets installed beside the program, ../share/cricket)
  --state FILE       headless: write the final state of the scene to FILE, in the
                     scene file format
  --input-script FILE
                     play the input timeline in FILE (taps, drags, keys, typed text
                     at given frames or times) instead of the live input; a
                     recording (--record) also gives the seed, the start scene and
                     the frames to run, unless --seed, --scene or --frames say
                     otherwise
  --screenshot FILE@FRAME
                     write the picture after frame FRAME (1 = the first) to FILE as
                     PNG, in a window or headless; may be given more than once
  --quiet            show only errors on the console (the log file keeps the rest)
  --verbose          show the debug lines too (each animation played, each contact),
                     on the console and in the log file
  --autoplay[=SKILL] a bot bats, with the arrow keys as a player does; SKILL is
                     perfect, good (the default), average, poor, random, a
                     number from 0 (random taps) to 1 (perfect timing), or human:MS
                     for a player whose swings land around the best moment with a
                     spread (standard deviation) of MS milliseconds, 0 to 1000
  --mode quick|tournament
                     with --autoplay: the bot also picks the sides, starts a quick
                     match or a tournament and taps through every display; the run
                     ends when the match or the run is over (starts in the match
                     scene unless --scene is given; from the menu, --scene 0, it
                     walks out through the stadium and the anthems first and comes
                     back to the menu at the end; --frames caps it, default
                     1000000)
  --team N           with --mode: the bot bats for team N of the roster (default 0)
  --opponent N       with --mode quick: the bot plays against team N (default: the
                     game draws one)
  --fast             headless: draw only the frames that are screenshotted
  --dev              start with the developer overlay shown (frame timings and
                     flight previews of the match's deliveries and shots); F3
                     shows and hides it in every scene
  --ads LIST         which adverts load or are ready: all, none, or a comma list of
                     banner, interstitial, rewarded, video, partner (the others
                     fail), with video-skipped or video-failed for how a video
                     ends, fill=RATE for the chance a load fills (0 to 1) and
                     every=SECONDS for at most one full-screen advert so often
                     (default: resources/adverts.json of the assets, else all)
  --record FILE      write the session's seed, start scene, frame count and input
                     timeline (the bot's presses and taps too) to FILE when it ends;
                     --input-script FILE replays it, headless or in a window, to
                     the same result. A window that records or replays steps the
                     game by 1/60 s at 60 frames per second, as headless runs do
  --demo             the bot plays quick matches from the menu, again and again
                     (skill good; --mode tournament for tournaments); in a window
                     a key, click, touch or gamepad button hands the game to
                     the player
  --large-text       draw the interface text larger, for the session
  --fullscreen       a window starts full screen (F11 or Alt+Enter switches it),
                     for the session
  --software         a window draws in software, at most 1280x720, scaled to the
                     window, instead of on the GPU (headless runs always draw in
                     software)
)";
    EXPECT_EQ(HelpText(), expected);
}

// Each option is tried as the last argument, where no value can follow it. The expected message is
// put together from the option's name and the words beside it in the table.
TEST(HelpTextTest, EveryOptionWithAValueSaysWhatItNeedsWhenItIsMissing) {
    // The list is kept by hand: a new option that takes a value is not tested until it gets a row.
    // --autoplay has none because its skill is optional and joined with an equals sign, so the
    // bare option is already complete.
    const std::pair<const char*, const char*> cases[] = {
        {"--scene", "a scene number"},
        {"--frames", "a number of frames"},
        {"--seed", "a seed"},
        {"--data-dir", "a folder"},
        {"--assets", "a folder"},
        {"--state", "a file"},
        {"--input-script", "a file"},
        {"--record", "a file"},
        {"--screenshot", "FILE@FRAME"},
        {"--mode", "quick or tournament"},
        {"--team", "a team index"},
        {"--opponent", "a team index"},
        {"--ads", "a readiness list such as all, none or banner,video"},
    };
    for (const auto& [option, what] : cases) {
        // A fresh string for each row, so a message left by the row before cannot pass for this
        // one.
        std::string error;
        // The option has to stay last, since an argument after it could be read as its value. Some
        // rows also lack a companion, such as --team without --mode, yet the missing value is what
        // gets reported.
        EXPECT_FALSE(ParseCommandLine({"--headless", option}, error)) << option;
        // For --scene this gives "--scene needs a scene number". The whole message is compared, so
        // added punctuation or a hint would fail too.
        EXPECT_EQ(error, std::string(option) + " needs " + what);
    }
    // The short spelling of --help, and the first bad option is the one named.
    std::string error;
    // Asking for help is a successful parse: options come back with the help flag set, and acting
    // on it is left to the caller.
    const auto help = ParseCommandLine({"-h"}, error);
    ASSERT_TRUE(help) << error;
    EXPECT_TRUE(help->help);
    // Two arguments are wrong here: 0 lies just below the smallest frame count allowed, and --fly
    // is not among the options of the help text. Having both in one command line is what shows
    // which of them is reported.
    EXPECT_FALSE(ParseCommandLine({"--frames", "0", "--fly"}, error));
    // The message gives both ends of the range and quotes the value as typed, so a change to the
    // upper limit has to be made here as well.
    EXPECT_EQ(error, "--frames needs a whole number from 1 to 100000000, got '0'");
}

}  // namespace
}  // namespace cricket
