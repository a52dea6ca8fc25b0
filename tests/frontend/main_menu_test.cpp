/*
 * Drives a MainMenuScript built in code and checks what each of its handlers does to pictures,
 * panels, adverts, scene loads and outside pages. MakeMenu supplies a menu with its panels and
 * images set, and most tests then step one frame, in which the first pictures appear, before
 * pressing handlers by name. Results are read from the menu's fields, from the log, and from the
 * advert lines gathered since the last Mark. Tests that expect adverts call StartAds before they
 * press anything. The four selectors share one position, so presses on one of them affect where
 * the next one lands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/stored_call.h"
#include "engine/core/world.h"
#include "engine/adverts/advert_services.h"
#include "engine/reflect/registry.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "frontend/ads_controller.h"
#include "frontend/frontend_types.h"
#include "frontend/main_menu_script.h"
#include "frontend/outside_pages.h"
#include "game/game_types.h"
#include "support/advert_fixture.h"
#include "support/frontend_kit.h"

namespace cricket {
namespace {

using engine::AdvertServices;
using engine::SceneObject;
using engine::LogLevel;
using engine::testing::ImageNamed;
using engine::testing::Press;
using Lines = std::vector<std::string>;
using Sprites = std::vector<engine::Ref<engine::Sprite>>;

// The headless browser's line for an address.
std::string Opened(const std::string& address) { return "Browser: " + address + " (not opened: no window)"; }

// Extends the advert fixture with the types, the pages file and the texture that a menu needs, so
// each test only has to make the menu and press its handlers.
class MenuTest : public testing::AdvertTest {
protected:
    // Replaces the base registration with the game's types and the front end's. Both are in place
    // before a test creates a MainMenuScript.
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
    }
    // The base set-up comes first. The page handlers look their addresses up in
    // outside_pages.json, so a copy is put among the test's resources before any menu exists.
    void SetUp() override {
        AdvertTest::SetUp();
        CopyResource("outside_pages.json");
        texture = &world().CreateAsset<engine::Texture>("pictures", 64, 8);
    }

    // The pictures are cut from the one shared texture. Tests compare them by reference, so what
    // the texture shows does not matter.
    Sprites Pictures(int count) { return engine::testing::Pictures(*texture, count); }
    // Sets the active state explicitly, so a panel's starting point does not depend on how new
    // objects are created.
    SceneObject& Panel(const char* name, bool active) {
        SceneObject& object = SceneObject::Create(name);
        object.SetActive(active);
        return object;
    }

    // A menu with every panel and selector set; arrays of `count` pictures (the
    // difficulty array `diffCount`, when given).
    MainMenuScript& MakeMenu(int count = 5, int diffCount = -1) {
        // A negative diffCount means "the same as count". MakeMenu(5, 3) gives five pictures to
        // three of the selectors and three to the difficulty selector, which the tests of unequal
        // arrays rely on.
        MainMenuScript& m = SceneObject::Create("Menu").AddComponent<MainMenuScript>();
        m.Schedule = &Panel("Schedule", false);
        m.TeamSelection = &Panel("TeamSelection", false);
        m.CommingSoon = &Panel("CommingSoon", false);
        m.MatchDisplay = &Panel("MatchDisplay", false);
        m.SettingPanel = &Panel("SettingPanel", false);
        m.PslSchedule = &Panel("PslSchedule", false);
        m.TeamSchedule = &Panel("TeamSchedule", false);
        m.MainPanel = &Panel("MainPanel", false);
        // The only panel that starts open, so the tests can see the menu close it.
        m.Loading = &Panel("Loading", true);
        m.pitchArray = Pictures(count);
        m.pitchTextArray = Pictures(count);
        m.DiffiArray = Pictures(diffCount < 0 ? count : diffCount);
        m.OversArray = Pictures(count);
        m.Pitch = &ImageNamed("Pitch");
        m.PitchText = &ImageNamed("PitchText");
        m.Difficulty = &ImageNamed("Difficulty");
        m.Overs = &ImageNamed("Overs");
        return m;
    }

    // Created in the world during SetUp and only pointed to here.
    engine::Texture* texture = nullptr;
};

// --- first frame -------------------------------------------------------------------------

TEST_F(MenuTest, TheFirstFrameShowsTheFirstPicturesAndTheBannerAndHidesLoadingFiveSecondsLater) {
    // The advert services must be running before the menu's first frame, because that frame is the
    // one that asks for the banner.
    StartAds();
    MainMenuScript& m = MakeMenu();
    EXPECT_EQ(m.Pitch->sprite, nullptr);  // nothing before the first frame
    StepFrames(1);
    EXPECT_EQ(m.Pitch->sprite, m.pitchArray[0]);
    EXPECT_EQ(m.PitchText->sprite, m.pitchTextArray[0]);
    EXPECT_EQ(m.Difficulty->sprite, m.DiffiArray[0]);
    EXPECT_EQ(m.Overs->sprite, m.OversArray[0]);
    // The order matters: a banner at the same place is removed before the new one is shown, so
    // exactly one is left visible.
    EXPECT_EQ(Since(), (Lines{"banner destroyed at top-left", "banner shown at top-left"}));
    ASSERT_EQ(AdvertServices::VisibleBanners().size(), 1u);

    EXPECT_TRUE(m.Loading->ActiveSelf());
    // 4.9 seconds and then 0.2 more bracket the five-second delay: still covered at 4.9, uncovered
    // at 5.1.
    StepSeconds(4.9f);
    EXPECT_TRUE(m.Loading->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(m.Loading->ActiveSelf());
    // Leaving out the first letter catches both "Error" and "error".
    EXPECT_FALSE(log.Contains("rror"));
}

TEST_F(MenuTest, TheLoadingOverlayGoesByScaledGameTime) {
    MainMenuScript& m = MakeMenu();
    StepFrames(1);
    world().TimeScale(0.5f);
    StepSeconds(6.0f);  // three game seconds
    EXPECT_TRUE(m.Loading->ActiveSelf());
    // At half speed these 4.2 seconds add 2.1 game seconds. With the earlier three that makes 5.1,
    // just past the five-second delay.
    StepSeconds(4.2f);
    EXPECT_FALSE(m.Loading->ActiveSelf());
}

TEST_F(MenuTest, AFirstFrameWithAnEmptyArrayOrImageNamesItAndShowsTheRest) {
    MainMenuScript& m = MakeMenu();
    // The gaps are made before the first frame, which is when the pictures are first set. One
    // missing array and one missing image cover both kinds of report.
    m.OversArray.clear();
    m.Pitch = nullptr;
    StepFrames(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "MainMenuScript: OversArray holds no pictures"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "MainMenuScript: Pitch is not set"));
    // A selector that cannot be shown must not stop the ones that are complete.
    EXPECT_EQ(m.Difficulty->sprite, m.DiffiArray[0]);
}

// --- selectors ---------------------------------------------------------------------------

TEST_F(MenuTest, TheFourSelectorsShareOnePosition) {
    MainMenuScript& m = MakeMenu(5);
    StepFrames(1);
    Press(m, "PitchNext");
    Press(m, "PitchNext");
    // The pitch presses have moved the shared position to 2, so this first press on the overs
    // selector goes to 3 and not to 1.
    Press(m, "NextSelectOvers");
    EXPECT_EQ(m.Index(), 3);
    EXPECT_EQ(m.Overs->sprite, m.OversArray[3]);
    EXPECT_EQ(m.Pitch->sprite, m.pitchArray[2]);
    // Only the pressed selector's picture changes.
    EXPECT_EQ(m.Difficulty->sprite, m.DiffiArray[0]);
}

TEST_F(MenuTest, EachSelectorHandlerStepsItsOwnArrayOnItsOwnImage) {
    // One row for each handler. The pointers to members name the array and the image it must use,
    // so a handler wired to another selector's array or image fails its own row.
    struct Row {
        const char* handler;
        bool forward;
        Sprites MainMenuScript::*array;
        engine::Ref<engine::Image> MainMenuScript::*image;
    };
    const Row rows[] = {
        {"PitchNext", true, &MainMenuScript::pitchArray, &MainMenuScript::Pitch},
        {"PitchPrevious", false, &MainMenuScript::pitchArray, &MainMenuScript::Pitch},
        {"PitchTextNext", true, &MainMenuScript::pitchTextArray, &MainMenuScript::PitchText},
        {"PitchtextPrevious", false, &MainMenuScript::pitchTextArray, &MainMenuScript::PitchText},
        {"NextSelect", true, &MainMenuScript::DiffiArray, &MainMenuScript::Difficulty},
        {"PreviousSelect", false, &MainMenuScript::DiffiArray, &MainMenuScript::Difficulty},
        {"NextSelectOvers", true, &MainMenuScript::OversArray, &MainMenuScript::Overs},
        {"PreviousSelectOvers", false, &MainMenuScript::OversArray, &MainMenuScript::Overs},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.handler);
        // A new menu for each row puts the position back to 0, which the expected pictures are
        // counted from.
        MainMenuScript& m = MakeMenu(4);
        StepFrames(1);
        const Sprites& pictures = m.*row.array;
        engine::Image& image = *(m.*row.image);
        // From 0: forward shows the second picture, backward wraps to the last.
        Press(m, row.handler);
        // With four pictures, one step forward from 0 gives 1, and one step back wraps to 3.
        EXPECT_EQ(image.sprite, pictures[row.forward ? 1 : 3]);
        // Round the whole array and back to where it started.
        for (int i = 0; i < 3; ++i) Press(m, row.handler);
        // Four presses in all: forward the position runs 1, 2, 3, 0, and backward 3, 2, 1, 0.
        EXPECT_EQ(m.Index(), 0);
        EXPECT_EQ(image.sprite, pictures[0]);
        // The finished row's menu is removed so that it takes no part in the frames of the next
        // row.
        engine::Destroy(m.Owner());
    }
    EXPECT_FALSE(log.Contains("rror"));
}

TEST_F(MenuTest, PreviousSelectAtTheStartShowsTheLastDifficultyPicture) {
    // Six pictures, so stepping back from 0 must land on 5, the last valid index.
    MainMenuScript& m = MakeMenu(6);
    StepFrames(1);
    Press(m, "PreviousSelect");
    EXPECT_EQ(m.Index(), 5);
    EXPECT_EQ(m.Difficulty->sprite, m.DiffiArray[5]);
}

TEST_F(MenuTest, APositionBeyondAShorterArrayWrapsForwardAndClampsBackward) {
    // Five pitch pictures, three difficulty pictures.
    MainMenuScript& m = MakeMenu(5, 3);
    StepFrames(1);
    // Four steps reach 4, valid for the five pitch pictures but past the end of the three
    // difficulty pictures.
    for (int i = 0; i < 4; ++i) m.PitchNext();
    ASSERT_EQ(m.Index(), 4);
    m.PreviousSelect();  // 3 lies beyond the difficulty pictures: their last
    EXPECT_EQ(m.Index(), 2);
    EXPECT_EQ(m.Difficulty->sprite, m.DiffiArray[2]);

    // The clamp left the position at 2, so two steps bring it back to 4 for the forward case.
    for (int i = 0; i < 2; ++i) m.PitchNext();
    ASSERT_EQ(m.Index(), 4);
    m.NextSelect();  // 5 reaches past the end: wraps to the first
    EXPECT_EQ(m.Index(), 0);
    EXPECT_EQ(m.Difficulty->sprite, m.DiffiArray[0]);
    EXPECT_FALSE(log.Contains("rror"));
}

TEST_F(MenuTest, ASelectorWithoutPicturesOrImageReportsItAndKeepsThePosition) {
    MainMenuScript& m = MakeMenu();
    StepFrames(1);
    // Moves the position off 0 first. The final check for 1 can then tell "kept" from "reset to
    // the start".
    m.PitchNext();
    m.DiffiArray.clear();
    m.NextSelect();
    EXPECT_TRUE(log.Has(LogLevel::Error, "MainMenuScript.NextSelect: DiffiArray holds no pictures"));
    // The array is still full here, so this covers the other failure: pictures without an image to
    // show them on.
    m.Overs = nullptr;
    m.PreviousSelectOvers();
    EXPECT_TRUE(log.Has(LogLevel::Error, "MainMenuScript.PreviousSelectOvers: Overs is not set"));
    EXPECT_EQ(m.Index(), 1);
}

// --- panels ------------------------------------------------------------------------------

TEST_F(MenuTest, PanelHandlersShowAndHideTheirPanelsAndLeaveTheOthers) {
    // The panels a handler must open and those it must close. A panel in neither list has to keep
    // the state it had.
    struct Row {
        const char* handler;
        Lines shown;
        Lines hidden;
    };
    const Row rows[] = {
        {"Play", {"MatchDisplay"}, {}},
        {"Setting", {"SettingPanel"}, {}},
        {"SettingPanelOpen", {"SettingPanel"}, {}},
        {"SettingPanelClose", {}, {"SettingPanel"}},
        {"TeamSelectionPanel", {"TeamSelection"}, {}},
        {"Quick", {"TeamSelection"}, {}},
        {"PSLSCHEDULEclossssss", {"MatchDisplay"}, {"TeamSelection"}},
        {"SchedulePanel", {"Schedule"}, {}},
        {"PSLMainSchedule", {}, {"Schedule"}},
        {"PslSchedulePanel", {"PslSchedule"}, {}},
        {"PslSchedulePanelClose", {}, {"PslSchedule"}},
        {"TeamSchedulePanel", {"TeamSchedule"}, {}},
        {"TeamSchedulePanelClose", {}, {"TeamSchedule"}},
        // PslSchedule and TeamSelection stay as they are.
        {"MainPanelShow", {"MainPanel"}, {"SettingPanel", "Schedule", "TeamSchedule", "CommingSoon", "MatchDisplay"}},
        {"CommingSoonPanelClose", {}, {"CommingSoon"}},
        {"LoadingFalse", {}, {"Loading"}},
        {"Soon", {"CommingSoon"}, {"Loading"}},
    };
    // The names stand in the same order as the pointers in panels below. The loop pairs them by
    // index, so a new panel has to go into both lists at the same place.
    const Lines all = {"Schedule",    "TeamSelection", "CommingSoon", "MatchDisplay", "SettingPanel",
                       "PslSchedule", "TeamSchedule",  "MainPanel",   "Loading"};
    MainMenuScript& m = MakeMenu();
    StepFrames(1);
    const std::vector<SceneObject*> panels = {m.Schedule.Get(),    m.TeamSelection.Get(), m.CommingSoon.Get(), m.MatchDisplay.Get(), m.SettingPanel.Get(),
              m.PslSchedule.Get(), m.TeamSchedule.Get(),  m.MainPanel.Get(),   m.Loading.Get()};
    for (const Row& row : rows) {
        // Starting from all closed proves that the handler opens its panels, and starting from all
        // open that it closes them. Together they also catch a change to a panel that the row does
        // not list.
        for (bool start : {false, true}) {
            SCOPED_TRACE(std::string(row.handler) + (start ? " from all open" : " from all closed"));
            for (SceneObject* p : panels) p->SetActive(start);
            Press(m, row.handler);
            for (size_t i = 0; i < all.size(); ++i) {
                // The expected state begins as the starting state, then shown turns it on and
                // hidden turns it off. For MainPanelShow from all open, MainPanel and PslSchedule
                // stay open while Schedule must close.
                bool expected = start;
                for (const auto& s : row.shown) expected = expected || s == all[i];
                for (const auto& h : row.hidden) expected = expected && h != all[i];
                EXPECT_EQ(panels[i]->ActiveSelf(), expected) << all[i];
            }
        }
    }
    EXPECT_FALSE(log.Contains("rror"));
}

TEST_F(MenuTest, APanelHandlerWithoutItsPanelNamesTheHandlerAndTheField) {
    MainMenuScript& m = MakeMenu();
    // Only one reference is removed. The report must name the handler, the object 'Menu' that
    // MakeMenu created, and the field.
    m.PslSchedule = nullptr;
    m.PslSchedulePanel();
    EXPECT_TRUE(log.Has(LogLevel::Error, "MainMenuScript.PslSchedulePanel on 'Menu': PslSchedule is not set"));
    // The other panels of a handler are still set.
    m.CommingSoon = nullptr;
    m.Soon();
    // Loading starts open, so finding it closed proves that Soon went on after the missing panel.
    EXPECT_FALSE(m.Loading->ActiveSelf());
}

TEST_F(MenuTest, ComingSoonShowsLoadingAsksForAnAdvertAndShowsTheNoticeFourSecondsLater) {
    StartAds();
    MainMenuScript& m = MakeMenu();
    StepFrames(1);
    StepSeconds(5.1f);  // the menu's own loading overlay is gone
    ASSERT_FALSE(m.Loading->ActiveSelf());
    // Drops the banner lines of the first frame, so that Since holds only what the press brings.
    Mark();
    Press(m, "CommingSoonPanel");
    EXPECT_TRUE(m.Loading->ActiveSelf());
    EXPECT_EQ(Since(), (Lines{"interstitial shown", "interstitial loaded"}));  // LevelPauseCompletePanel
    // 3.9 seconds and then 0.2 more bracket the four-second delay. Until it ends, only the loading
    // overlay is up.
    StepSeconds(3.9f);
    EXPECT_TRUE(m.Loading->ActiveSelf());
    EXPECT_FALSE(m.CommingSoon->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(m.Loading->ActiveSelf());
    EXPECT_TRUE(m.CommingSoon->ActiveSelf());
}

// --- scenes and adverts ------------------------------------------------------------------

TEST_F(MenuTest, LoadSceneShowsAnInterstitialBeforeTheMatchAndLiveMatchDoesNot) {
    // Scenes are known by their place in this list: 0 is the menu and 1 the match, the index
    // expected after the press. The marker object gives the match scene something to be found by.
    world().SetBuildList({{"Menu", WriteFile("menu.json", R"({"objects": []})")},
                          {"Match", WriteFile("match.json", R"({"objects": [{"name": "Match marker"}]})")}});
    for (const char* handler : {"LoadScene", "LiveMAtch"}) {
        SCOPED_TRACE(handler);
        // The previous handler left the world in the match scene, so each round goes back to the
        // menu scene and builds its adverts and menu again.
        ASSERT_TRUE(world().LoadSceneNow(0));
        StartAds();
        MainMenuScript& m = MakeMenu();
        StepFrames(1);
        Mark();
        Press(m, handler);
        // The press only requests the load. The scene changes during the next frame, which is why
        // one frame is stepped before the index is read.
        EXPECT_TRUE(world().IsSceneLoadPending());
        const Lines expected = std::string(handler) == "LoadScene" ? Lines{"interstitial shown", "interstitial loaded"}
                                                                     : Lines{};
        EXPECT_EQ(Since(), expected);
        StepFrames(1);
        EXPECT_EQ(world().CurrentSceneIndex(), 1);
        // Finding the marker proves that the scene's contents were read, and not just that the
        // index changed.
        EXPECT_NE(SceneObject::Find("Match marker"), nullptr);
    }
}

TEST_F(MenuTest, ShowInterstitialAsksTheControllerForItsPanelAdvert) {
    StartAds();
    MainMenuScript& m = MakeMenu();
    Press(m, "ShowInterstitial");
    EXPECT_EQ(Since(), (Lines{"interstitial shown", "interstitial loaded"}));
    // Nothing loaded and no video: nothing shown, nothing requested.
    AdvertServices::Settings().interstitialsLoad = false;
    AdvertServices::Settings().videoReadyWhenInitialized = false;
    // Uses up the interstitial that the first press loaded. With loading switched off nothing
    // takes its place, so the next press has nothing to show.
    AdsController::Instance()->ShowInterstitial();
    // Placed after the call above, so that the advert it used up is not counted against the press.
    Mark();
    Press(m, "ShowInterstitial");
    EXPECT_TRUE(Since().empty());
}

TEST_F(MenuTest, ShowVideoadsShowsAReadyVideoElseAnInterstitial) {
    StartAds();
    MainMenuScript& m = MakeMenu();
    Press(m, "ShowVideoads");
    EXPECT_EQ(Since(), (Lines{"video shown"}));
    // With no video ready the second press must fall back to the interstitial, which is followed
    // at once by the loading of another.
    AdvertServices::Settings().videoReadyWhenInitialized = false;
    Mark();
    Press(m, "ShowVideoads");
    EXPECT_EQ(Since(), (Lines{"interstitial shown", "interstitial loaded"}));
}

TEST_F(MenuTest, OrmsbyIconPlacesTheSameAdvertThenOpensTheOtherGamesPage) {
    StartAds();
    MainMenuScript& m = MakeMenu();
    // The page must open after either kind of advert, so both halves of the test look for the same
    // line.
    const std::string page = Opened("https://store.velmora-games.example/apps/arcade-bowling");
    Press(m, "OrmsbyIcon");
    EXPECT_EQ(Since(), (Lines{"video shown"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, page));
    AdvertServices::Settings().videoReadyWhenInitialized = false;
    Mark();
    // The first press has already logged this page line. Without the clear, the second check would
    // pass on the old line even if no page opened.
    log.Clear();
    Press(m, "OrmsbyIcon");
    EXPECT_EQ(Since(), (Lines{"interstitial shown", "interstitial loaded"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, page));
}

// --- outside pages -----------------------------------------------------------------------

TEST_F(MenuTest, EachPageHandlerOpensItsAddressFromThePagesFile) {
    // Pairs a handler with the address it must open. The expected addresses are written out here,
    // so a change to the shipped pages file has to be matched in these rows.
    struct Row {
        const char* handler;
        const char* address;
    };
    const Row rows[] = {
        {"MoreGames", "https://store.velmora-games.example/developers/velmora-games"},
        {"RateUs", "https://store.velmora-games.example/apps/arcade-cricket"},
        {"OnLineStreaming", "https://sports.example/cricket/league/live"},
        {"OnlineSchedule", "https://news.example/sport/cricket/league/schedule"},
        {"PP", "https://velmora-games.example/"},
    };
    MainMenuScript& m = MakeMenu();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.handler);
        log.Clear();
        Press(m, row.handler);
        // Compares the whole log, so the handler must write this one line and nothing else. The
        // clear before each press makes that possible.
        EXPECT_EQ(log.Texts(), Lines{Opened(row.address)});
    }
}

TEST_F(MenuTest, APageMissingFromThePagesFileIsReportedAndNotOpened) {
    // The file has the "store" key that RateUs needs but not the "makerSite" key that PP needs, so
    // one file serves both the failing and the working case.
    WriteFile("resources/few_pages.json", R"({"store": "https://store.velmora-games.example/apps/arcade-cricket"})");
    MainMenuScript& m = MakeMenu();
    // Set before the first press, so that the pages are looked up in the short file and not in the
    // one SetUp copied.
    m.outsidePagesFile = "few_pages.json";
    Press(m, "PP");
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "OutsidePages: resources/few_pages.json has no key \"makerSite\"; page \"makerSite\" not opened"));
    // Two reports are expected: one names the file and the missing key, and this one names the
    // handler that was pressed.
    EXPECT_TRUE(log.Has(LogLevel::Error, "MainMenuScript.PP: the page \"makerSite\" was not opened"));
    EXPECT_FALSE(log.Contains("Browser:"));
    // Cleared so that the last check sees only what RateUs logs, without the two errors before it.
    log.Clear();
    Press(m, "RateUs");  // the key that is there still opens
    EXPECT_EQ(log.Texts(), Lines{Opened("https://store.velmora-games.example/apps/arcade-cricket")});
}

// --- registration ------------------------------------------------------------------------

TEST_F(MenuTest, TheSceneReachesEveryFieldByItsName) {
    // Scenes refer to fields by these strings, so the names must stay exactly as spelled,
    // "CommingSoon" included. Renaming one in the code alone would cut it off from the scenes that
    // set it.
    const engine::Type* type = engine::Registry::Find("MainMenuScript");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"Schedule", "TeamSelection", "CommingSoon", "MatchDisplay", "SettingPanel", "PslSchedule",
                              "TeamSchedule", "MainPanel", "Loading", "DiffiArray", "index", "Difficulty", "OversArray",
                              "Overs", "Pitch", "pitchArray", "PitchText", "pitchTextArray", "outsidePagesFile"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    // The position is registered, so it can be found by name, but it is not marked public like an
    // ordinary setting.
    EXPECT_FALSE(type->FindField("index")->IsPublic());
}

}  // namespace
}  // namespace cricket
