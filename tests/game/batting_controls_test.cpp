// The named swing controls: the bindings file (its shape, its errors, the player's copy
// winning over the shipped one) and the registry of named controls. The controls in the
// shipped match scene are tested with the front end
// (tests/frontend/batting_controls_scene_test.cpp).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/files.h"
#include "engine/core/scene_file.h"
#include "engine/os/data_folder.h"
#include "game/batting_controls.h"
#include "support/engine_fixture.h"
#include "support/log_checks.h"
#include "ui/custom_input.h"

namespace cricket {
namespace {

using engine::KeyCode;
using velmora::CustomInput;
using ::testing::HasSubstr;
using engine::testing::AnyAtLeast;
using engine::testing::Logged;
using Keys = std::vector<KeyCode>;

// The build must define this macro. It leads to the real assets, while the BindingsFileChoice
// tests work on a folder of their own.
const std::filesystem::path kAssets = CRICKET_ASSETS_FOR_TESTS;

// --- the bindings file ---------------------------------------------------------------------

TEST(SwingBindingsFile, GoodFilesGiveTheirKeysAndLeaveOutControlsAtTheirDefaults) {
    // A control that the text leaves out is expected to have these keys. An empty list is
    // different: it leaves the control with no keys at all.
    const SwingBindings d = SwingBindings::Defaults();
    struct Case {
        const char* text;
        Keys left, right;
    };
    // Several spellings can name one key: "Gamepad x" and "Joystick 2" both give GamepadX, and a
    // key named again is dropped, so four entries become {GamepadX, Q} in the order first met. The
    // last case shows that both comment styles are accepted, and that a "comment" member may hold
    // anything.
    for (const Case& c : {
             Case{R"({"SwingLeft": ["J"], "SwingRight": ["L", "Joystick 10"]})", {KeyCode::J},
                  {KeyCode::L, KeyCode::GamepadRightShoulder}},
             Case{R"({"SwingRight": ["K"]})", d.swingLeft, {KeyCode::K}},
             Case{R"({"SwingLeft": ["Left Shift", "Keypad 4"], "SwingRight": ["Right Ctrl", "Gamepad dpright"]})",
                  {KeyCode::LeftShift, KeyCode::Keypad4}, {KeyCode::RightCtrl, KeyCode::GamepadDpadRight}},
             Case{R"({})", d.swingLeft, d.swingRight},
             Case{R"({"SwingLeft": []})", {}, d.swingRight},
             Case{R"({"SwingLeft": ["Gamepad x", "Joystick 2", "Q", "Gamepad x"]})", {KeyCode::GamepadX, KeyCode::Q},
                  d.swingRight},
             Case{"// notes\n{\"comment\": [\"any\", 1], /* too */ \"SwingLeft\": [\"Space\"]}", {KeyCode::Space},
                  d.swingRight},
         }) {
        std::string error;
        auto b = BattingControls::ParseBindings(c.text, "controls.json", &error);
        // This has to be an ASSERT, because the next lines dereference b.
        ASSERT_TRUE(b) << c.text << ": " << error;
        EXPECT_EQ(b->swingLeft, c.left) << c.text;
        EXPECT_EQ(b->swingRight, c.right) << c.text;
    }
}

// Key names must match exactly, in case and in spacing: "Left Shift" is a key but "LeftShift" is
// not, and "a" is not "A". The index in a message counts from zero, so in ["A", 3] the number is
// reported as SwingLeft[1].
TEST(SwingBindingsFile, BadFilesAreRefusedNamingTheFileAndTheEntry) {
    struct Case {
        const char* text;
        const char* error;
    };
    // For text that is not JSON, just the start of the message is given, as the rest is the
    // parser's own wording; the check below looks for a substring.
    for (const Case& c : {
             Case{"", "my.json: not valid JSON (parse error at line 1, column 1"},
             Case{"{\"SwingLeft\": [\"A\"]", "my.json: not valid JSON ("},
             Case{R"({"SwingLeft": ["A"]} x)", "my.json: not valid JSON ("},
             Case{R"(["A", "D"])", "my.json: expected an object"},
             Case{R"("A")", "my.json: expected an object"},
             Case{R"({"SwingLeft": "A"})", "my.json: SwingLeft: expected a list of key names"},
             Case{R"({"SwingRight": {"key": "D"}})", "my.json: SwingRight: expected a list of key names"},
             Case{R"({"SwingLeft": ["A", 3]})", "my.json: SwingLeft[1]: expected a key name, not number"},
             Case{R"({"SwingLeft": ["A"], "SwingRight": ["D", "Dee"]})", "my.json: SwingRight[1]: 'Dee' names no key"},
             Case{R"({"SwingLeft": ["a"]})", "my.json: SwingLeft[0]: 'a' names no key"},
             Case{R"({"SwingLeft": ["None"]})", "my.json: SwingLeft[0]: 'None' names no key"},
             Case{R"({"SwingLeft": ["LeftShift"]})", "my.json: SwingLeft[0]: 'LeftShift' names no key"},
             Case{R"({"SwingRight": ["D", "keypad 4"]})", "my.json: SwingRight[1]: 'keypad 4' names no key"},
             Case{R"({"Swingleft": ["A"]})", "my.json: 'Swingleft': no such control"},
         }) {
        std::string error;
        // One bad entry refuses the whole file: with a good SwingLeft and "Dee" in SwingRight
        // there is still no result, not a half-filled one.
        EXPECT_EQ(BattingControls::ParseBindings(c.text, "my.json", &error), std::nullopt) << c.text;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.text;
    }
}

TEST(SwingBindingsFile, TheShippedFileHoldsTheDefaults) {
    const std::filesystem::path shipped = kAssets / "resources" / "controls.json";
    // Without this stop, a missing file would read as empty text and show up as a JSON error,
    // hiding the real cause.
    ASSERT_TRUE(std::filesystem::exists(shipped));
    std::ifstream in(shipped);
    // The extra parentheses around the first iterator are needed: without them C++ reads this line
    // as the declaration of a function named text.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // This ties the file to Defaults(), and the next two lines tie Defaults() to literal keys.
    // Changing the file and the defaults together therefore still fails until the keys here are
    // changed too.
    EXPECT_EQ(BattingControls::ParseBindings(text, "controls.json", &error), SwingBindings::Defaults()) << error;
    EXPECT_EQ(SwingBindings::Defaults().swingLeft, (Keys{KeyCode::A, KeyCode::GamepadLeftShoulder}));
    EXPECT_EQ(SwingBindings::Defaults().swingRight, (Keys{KeyCode::D, KeyCode::GamepadRightShoulder}));
}

// Which file wins: the assets folder is the test's own, so that the shipped file can differ
// from the defaults.
class BindingsFileChoice : public engine::testing::EngineTest {
protected:
    // The asset root set here and the path in Shipped must agree, or LoadBindings will not find
    // the file the test wrote.
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneFile::AssetRoot(TempDir() / "assets");
    }
    void Shipped(const std::string& text) { WriteFile("assets/resources/controls.json", text); }
    // The path has to be the one BattingControls::UserFile() gives; the tests write through this
    // helper but check messages and files through UserFile().
    void Own(const std::string& text) { WriteFile("data/controls.json", text); }
};

TEST_F(BindingsFileChoice, ThePlayersCopyWinsOverTheShippedFile) {
    Shipped(R"({"SwingLeft": ["J"], "SwingRight": ["L"]})");
    // No copy of the player's exists yet, so the shipped J is used. The load after Own gives Z,
    // which shows that the files are read again at each call.
    EXPECT_EQ(BattingControls::LoadBindings().swingLeft, Keys{KeyCode::J});
    Own(R"({"SwingLeft": ["Z"]})");
    SwingBindings b = BattingControls::LoadBindings();
    EXPECT_EQ(b.swingLeft, Keys{KeyCode::Z});
    // The two files are not merged: the copy names no SwingRight, so the result is the built-in
    // default and not the shipped L.
    EXPECT_EQ(b.swingRight, SwingBindings::Defaults().swingRight) << "the player's copy stands alone";
    EXPECT_TRUE(Logged(log, engine::LogLevel::Info, "Swing controls from " + BattingControls::UserFile().string()));
    EXPECT_FALSE(AnyAtLeast(log, engine::LogLevel::Warning));
}

TEST_F(BindingsFileChoice, ABadCopyIsSetAsideWithAnErrorNamingItAndTheShippedFileIsUsed) {
    Shipped(R"({"SwingLeft": ["J"], "SwingRight": ["L"]})");
    const std::string bad = R"({"SwingLeft": ["J", "Jay"]})";
    Own(bad);
    // The J in the bad copy is valid, but nothing from that file is used. SwingRight shows it: L
    // can come from the shipped file alone, since filling the gap from the defaults would have
    // given D and the right shoulder button.
    EXPECT_EQ(BattingControls::LoadBindings(), (SwingBindings{{KeyCode::J}, {KeyCode::L}}));
    const std::string own = BattingControls::UserFile().string();
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, own + ": SwingLeft[1]: 'Jay' names no key")) << own;
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, "it was kept as " + own + ".damaged"));
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, "the shipped controls are used"));
    // The file is moved, not copied, so the next load no longer meets it.
    EXPECT_FALSE(std::filesystem::exists(own));
    EXPECT_EQ(engine::files::ReadFile(own + ".damaged"), bad) << "the player's file is kept whole";
    // A second bad copy takes the next free name; the first stays.
    Own(bad);
    // The name ending in .damaged is already taken by the first copy, so this one must end in
    // .damaged.1. The bindings returned do not matter here.
    BattingControls::LoadBindings();
    EXPECT_TRUE(std::filesystem::exists(own + ".damaged.1"));
}

TEST_F(BindingsFileChoice, AnUnreadableCopyOrNoFileAtAllGivesTheShippedOrDefaultControls) {
    // Neither file has been written at this point, so the result is the built-in defaults, with a
    // warning that names the shipped file.
    EXPECT_EQ(BattingControls::LoadBindings(), SwingBindings::Defaults());
    EXPECT_TRUE(Logged(log, engine::LogLevel::Warning, "there is no " + BattingControls::ShippedFile().string()));
    // Something exists at the path, but it cannot be read as a file. That takes a different way
    // through LoadBindings from a missing copy: an error is logged, and the shipped J is still
    // used.
    std::filesystem::create_directories(BattingControls::UserFile());  // a folder in the file's place
    Shipped(R"({"SwingLeft": ["J"]})");
    EXPECT_EQ(BattingControls::LoadBindings().swingLeft, Keys{KeyCode::J});
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, BattingControls::UserFile().string() + " could not be read"));
}

TEST_F(BindingsFileChoice, SavedBindingsAreReadBackAsTheyWereAndWinAtTheNextLoad) {
    // The case with no keys for SwingLeft is the delicate one. Its empty list must be written out,
    // because a control left out of the file would come back with its default keys instead of
    // none.
    const SwingBindings cases[] = {
        {{KeyCode::J, KeyCode::GamepadX}, {KeyCode::Keypad6, KeyCode::LeftShift}},
        {{}, {KeyCode::Space}},  // a control may be left without keys
        SwingBindings::Defaults(),
    };
    // Each save replaces the file of the round before, so a save that failed to overwrite would
    // show as the previous case's bindings.
    for (const SwingBindings& b : cases) {
        ASSERT_TRUE(BattingControls::SaveUserFile(b));
        EXPECT_EQ(BattingControls::LoadBindings(), b) << BattingControls::FormatBindings(b);
    }
    EXPECT_FALSE(AnyAtLeast(log, engine::LogLevel::Warning));
}

// --- the registry --------------------------------------------------------------------------

// CustomInput's registry outlives every test; each test starts without the batting set.
class BattingRegistry : public ::testing::Test {
protected:
    // Erasing before and after keeps a set left by another test out of this one, and this test's
    // set out of later ones. Erasing a name that is not there does nothing.
    void SetUp() override { CustomInput::control.erase(BattingControls::kSet); }
    void TearDown() override { CustomInput::control.erase(BattingControls::kSet); }
    engine::LogCapture log;
};

TEST_F(BattingRegistry, ApplyAddsOnlyWhatIsMissingAndRebindsInPlace) {
    // A set of that name from elsewhere, with one of the two controls and one of its own.
    auto set = std::make_shared<CustomInput::Set>();
    set->name = BattingControls::kSet;
    // A new Set already holds one control, which is renamed here instead of adding another. With
    // SwingRight pushed below, the set has two controls before Apply.
    set->controls[0]->name = "Duck";
    auto right = std::make_shared<CustomInput::Control>();
    right->name = BattingControls::kSwingRight;
    set->controls.push_back(right);
    // This comes after the names and the list are complete, so that the lookup by name is built
    // from their final state.
    set->SetUpDictionary();
    CustomInput::control[BattingControls::kSet] = set;

    BattingControls::Apply(SwingBindings::Defaults());
    // The same shared pointer must still be registered: Apply extends a set it finds and does not
    // replace it. The count goes from two to three, as just SwingLeft was missing.
    ASSERT_EQ(CustomInput::control.at(BattingControls::kSet), set);
    ASSERT_EQ(set->controls.size(), 3u);
    // Addresses are compared, not values: the existing control object has to stay, so that a
    // pointer to it held elsewhere sees the new keys.
    EXPECT_EQ(&CustomInput::GetControl(BattingControls::kSet, BattingControls::kSwingRight), right.get());
    EXPECT_EQ(right->positiveKeys, SwingBindings::Defaults().swingRight);
    EXPECT_EQ(CustomInput::GetControl(BattingControls::kSet, BattingControls::kSwingLeft).positiveKeys,
              SwingBindings::Defaults().swingLeft);
    EXPECT_NO_THROW(CustomInput::GetControl(BattingControls::kSet, "Duck"));

    // A second Apply replaces the keys and does not add to them: SwingLeft ends with J alone, and
    // SwingRight with none, although both had default keys a moment ago.
    BattingControls::Apply({{KeyCode::J}, {}});
    EXPECT_EQ(set->controls.size(), 3u);
    EXPECT_EQ(CustomInput::GetControl(BattingControls::kSet, BattingControls::kSwingLeft).positiveKeys, Keys{KeyCode::J});
    EXPECT_TRUE(right->positiveKeys.empty());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace cricket
