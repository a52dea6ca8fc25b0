/*
 * Turns the menu's button presses into panel changes, selector steps, adverts, scene loads and web
 * pages. Panel handlers go through SetPanel and page handlers through OpenPage; both log a failure
 * under the handler's name and let the menu carry on. The selectors all step one shared position,
 * index_. Two overlays are timed: OnFirstFrame and CommingSoonPanel each schedule a later handler
 * by its name, and that handler takes Loading down. Adverts are optional throughout: a handler
 * without a controller skips the advert and still does the rest of its work.
 */
#include "frontend/main_menu_script.h"

#include "engine/base/log.h"
#include "engine/core/world.h"
#include "engine/adverts/advert_services.h"
#include "frontend/ad.h"
#include "frontend/ads_controller.h"
#include "frontend/outside_pages.h"
#include "frontend/team_selection_script.h"

namespace cricket {

namespace {

using Direction = PictureSelector::Direction;

constexpr float kLoadingSeconds = 5.0f;     // the menu's loading overlay, from its first frame
constexpr float kComingSoonSeconds = 4.0f;  // the overlay before the coming-soon notice
// LoadScene and LiveMAtch ask for this scene by number, so it must keep its place among the
// scenes; Nets asks by name.
constexpr int kMatchScene = 1;

// Logs the missing controller under the handler's name and returns null, so each caller has only
// to test the pointer and skip its advert.
AdsController* Ads(const char* handler) {
    AdsController* ads = AdsController::Instance();
    if (ads == nullptr) engine::Log::Error(std::string("MainMenuScript.") + handler + ": no advertising controller");
    return ads;
}

// The advert of ShowVideoads and OrmsbyIcon: a ready video, else an interstitial.
void VideoOrInterstitial(const char* handler) {
    // The controller is looked up only when no video is ready, so a ready video needs no
    // controller and logs no error about one.
    if (engine::VideoService::IsReady()) {
        engine::VideoService::Show();
    } else if (AdsController* ads = Ads(handler)) {
        ads->ShowInterstitial();
    }
}

}  // namespace

void MainMenuScript::OnFirstFrame() {
    // The four pictures are drawn from the same index_, so the selectors start in step with each
    // other.
    PictureSelector::Show(index_, pitchArray, Pitch.Get(), "MainMenuScript", "pitchArray", "Pitch");
    PictureSelector::Show(index_, pitchTextArray, PitchText.Get(), "MainMenuScript", "pitchTextArray", "PitchText");
    PictureSelector::Show(index_, DiffiArray, Difficulty.Get(), "MainMenuScript", "DiffiArray", "Difficulty");
    PictureSelector::Show(index_, OversArray, Overs.Get(), "MainMenuScript", "OversArray", "Overs");
    if (AdsController* ads = Ads("OnFirstFrame")) ads->ShowBanner();
    // The handler is given as text, which the compiler does not check: renaming LoadingFalse means
    // changing this string and its Method entry too. The call is scheduled even when there was no
    // controller for the banner, so the overlay does not depend on adverts.
    CallLater("LoadingFalse", kLoadingSeconds);
}

// --- selectors ------------------------------------------------------------------------

void MainMenuScript::PitchNext() {
    // Step receives index_ itself, not a position of this selector's own. PitchNext followed by
    // NextSelect therefore makes two steps of one counter, and Difficulty shows the picture
    // reached after both, while Pitch keeps the one it was last given.
    PictureSelector::Step(Direction::Forward, index_, pitchArray, Pitch.Get(), "MainMenuScript.PitchNext", "pitchArray",
                          "Pitch");
}

void MainMenuScript::PitchPrevious() {
    PictureSelector::Step(Direction::Backward, index_, pitchArray, Pitch.Get(), "MainMenuScript.PitchPrevious",
                          "pitchArray", "Pitch");
}

void MainMenuScript::PitchTextNext() {
    // The caption has handlers of its own; PitchNext does not change PitchText, nor does this
    // change Pitch.
    PictureSelector::Step(Direction::Forward, index_, pitchTextArray, PitchText.Get(), "MainMenuScript.PitchTextNext",
                          "pitchTextArray", "PitchText");
}

void MainMenuScript::PitchtextPrevious() {
    PictureSelector::Step(Direction::Backward, index_, pitchTextArray, PitchText.Get(),
                          "MainMenuScript.PitchtextPrevious", "pitchTextArray", "PitchText");
}

void MainMenuScript::NextSelect() {
    PictureSelector::Step(Direction::Forward, index_, DiffiArray, Difficulty.Get(), "MainMenuScript.NextSelect",
                          "DiffiArray", "Difficulty");
}

void MainMenuScript::PreviousSelect() {
    PictureSelector::Step(Direction::Backward, index_, DiffiArray, Difficulty.Get(), "MainMenuScript.PreviousSelect",
                          "DiffiArray", "Difficulty");
}

void MainMenuScript::NextSelectOvers() {
    // Step sees only this handler's array, yet the position it leaves in index_ is used next with
    // whichever array the following handler passes. That is why the four arrays must have the same
    // length.
    PictureSelector::Step(Direction::Forward, index_, OversArray, Overs.Get(), "MainMenuScript.NextSelectOvers",
                          "OversArray", "Overs");
}

void MainMenuScript::PreviousSelectOvers() {
    PictureSelector::Step(Direction::Backward, index_, OversArray, Overs.Get(), "MainMenuScript.PreviousSelectOvers",
                          "OversArray", "Overs");
}

// --- panels ---------------------------------------------------------------------------

void MainMenuScript::SetPanel(const engine::Ref<engine::SceneObject>& panel, bool active, const char* handler,
                              const char* field) const {
    // The reference is resolved on every call, so a panel that is not set costs one log line and
    // nothing more. Handlers that switch several panels still reach the rest.
    engine::SceneObject* object = panel.Get();
    if (object == nullptr) {
        // With Play as the handler and an owner called Menu, the message reads:
        // MainMenuScript.Play on 'Menu': MatchDisplay is not set.
        engine::Log::Error(std::string("MainMenuScript.") + handler + " on '" + Owner().Name() + "': " + field +
                           " is not set");
        return;
    }
    object->SetActive(active);
}

void MainMenuScript::Play() { SetPanel(MatchDisplay, true, "Play", "MatchDisplay"); }
void MainMenuScript::Setting() { SetPanel(SettingPanel, true, "Setting", "SettingPanel"); }
// Does the same as Setting. Both names are registered as methods, so removing either would break
// whatever refers to it by name.
void MainMenuScript::SettingPanelOpen() { SetPanel(SettingPanel, true, "SettingPanelOpen", "SettingPanel"); }
void MainMenuScript::SettingPanelClose() { SetPanel(SettingPanel, false, "SettingPanelClose", "SettingPanel"); }
void MainMenuScript::TeamSelectionPanel() { SetPanel(TeamSelection, true, "TeamSelectionPanel", "TeamSelection"); }
// Same effect as TeamSelectionPanel; only the handler name in the log differs.
void MainMenuScript::Quick() { SetPanel(TeamSelection, true, "Quick", "TeamSelection"); }

void MainMenuScript::PSLSCHEDULEclossssss() {
    // Swaps the team choice for the match display. The two calls are independent, so TeamSelection
    // is hidden even if MatchDisplay is not set.
    SetPanel(MatchDisplay, true, "PSLSCHEDULEclossssss", "MatchDisplay");
    SetPanel(TeamSelection, false, "PSLSCHEDULEclossssss", "TeamSelection");
}

void MainMenuScript::SchedulePanel() { SetPanel(Schedule, true, "SchedulePanel", "Schedule"); }
// The closing half of SchedulePanel: it acts on Schedule, not on PslSchedule, which has its own
// pair of handlers below.
void MainMenuScript::PSLMainSchedule() { SetPanel(Schedule, false, "PSLMainSchedule", "Schedule"); }
void MainMenuScript::PslSchedulePanel() { SetPanel(PslSchedule, true, "PslSchedulePanel", "PslSchedule"); }
void MainMenuScript::PslSchedulePanelClose() { SetPanel(PslSchedule, false, "PslSchedulePanelClose", "PslSchedule"); }
void MainMenuScript::TeamSchedulePanel() { SetPanel(TeamSchedule, true, "TeamSchedulePanel", "TeamSchedule"); }

void MainMenuScript::TeamSchedulePanelClose() {
    SetPanel(TeamSchedule, false, "TeamSchedulePanelClose", "TeamSchedule");
}

void MainMenuScript::MainPanelShow() {
    // Each panel to be hidden is named here, so a new panel that should vanish on return to the
    // main menu needs its own line. Loading is not in the list; LoadingFalse and Soon are what
    // hide it.
    SetPanel(MainPanel, true, "MainPanelShow", "MainPanel");
    SetPanel(SettingPanel, false, "MainPanelShow", "SettingPanel");
    SetPanel(Schedule, false, "MainPanelShow", "Schedule");
    SetPanel(TeamSchedule, false, "MainPanelShow", "TeamSchedule");
    SetPanel(CommingSoon, false, "MainPanelShow", "CommingSoon");
    SetPanel(MatchDisplay, false, "MainPanelShow", "MatchDisplay");
}

void MainMenuScript::CommingSoonPanel() {
    // The overlay goes up before the advert is requested and stays until Soon runs. Soon is
    // scheduled whether or not a controller was found, so the notice still appears when there is
    // no advert.
    SetPanel(Loading, true, "CommingSoonPanel", "Loading");
    if (AdsController* ads = Ads("CommingSoonPanel")) ads->LevelPauseCompletePanel();
    CallLater("Soon", kComingSoonSeconds);
}

void MainMenuScript::Soon() {
    // Must stay registered under the name Soon, the text that CommingSoonPanel passes to
    // CallLater.
    SetPanel(Loading, false, "Soon", "Loading");
    SetPanel(CommingSoon, true, "Soon", "CommingSoon");
}

void MainMenuScript::CommingSoonPanelClose() { SetPanel(CommingSoon, false, "CommingSoonPanelClose", "CommingSoon"); }
void MainMenuScript::LoadingFalse() { SetPanel(Loading, false, "LoadingFalse", "Loading"); }

// --- scenes and adverts ---------------------------------------------------------------

void MainMenuScript::LoadScene() {
    // The advert is requested before the scene load, and the load follows even when there is no
    // controller.
    if (AdsController* ads = Ads("LoadScene")) ads->ShowInterstitial();
    engine::World::Current().RequestSceneLoad(kMatchScene);
}

void MainMenuScript::LiveMAtch() { engine::World::Current().RequestSceneLoad(kMatchScene); }

void MainMenuScript::Nets() { engine::World::Current().RequestSceneLoad("Nets"); }

void MainMenuScript::ShowInterstitial() {
    // Uses the controller's LevelPauseCompletePanel, unlike LoadScene and VideoOrInterstitial,
    // which call the controller's own ShowInterstitial.
    if (AdsController* ads = Ads("ShowInterstitial")) ads->LevelPauseCompletePanel();
}

void MainMenuScript::ShowVideoads() { VideoOrInterstitial("ShowVideoads"); }

void MainMenuScript::OrmsbyIcon() {
    // The advert's outcome is not checked: the page is opened in either case.
    VideoOrInterstitial("OrmsbyIcon");
    OpenPage(OutsidePages::kOtherGame, "OrmsbyIcon");
}

// --- outside pages --------------------------------------------------------------------

void MainMenuScript::OpenPage(std::string_view key, const char* handler) const {
    // Address logs the exact cause when the page cannot be read; this second line adds which
    // handler asked for it. The file comes from the outsidePagesFile field, so a scene can name
    // another one than the default.
    if (!OutsidePages::Open(key, outsidePagesFile))
        engine::Log::Error(std::string("MainMenuScript.") + handler + ": the page \"" + std::string(key) +
                           "\" was not opened");
}

// These handlers pass keys, not addresses, so a page can be moved by editing the pages file
// without a rebuild.
void MainMenuScript::MoreGames() { OpenPage(OutsidePages::kMakerListing, "MoreGames"); }
void MainMenuScript::RateUs() { OpenPage(OutsidePages::kStore, "RateUs"); }
void MainMenuScript::OnLineStreaming() { OpenPage(OutsidePages::kLeagueLive, "OnLineStreaming"); }
void MainMenuScript::OnlineSchedule() { OpenPage(OutsidePages::kLeagueSchedule, "OnlineSchedule"); }
void MainMenuScript::PP() { OpenPage(OutsidePages::kMakerSite, "PP"); }

void RegisterMainMenuTypes() {
    using M = MainMenuScript;
    // The strings are the names by which the registry knows the members, odd spellings included,
    // so they must not be tidied on their own. The private index_ is registered as "index"; the
    // friend declaration in the class is what lets this function reach it. A new handler needs an
    // entry here before it can be found by name.
    engine::ReflectComponent<M>("MainMenuScript")
        .Base<engine::Script>()
        .Field("Schedule", &M::Schedule)
        .Field("TeamSelection", &M::TeamSelection)
        .Field("CommingSoon", &M::CommingSoon)
        .Field("MatchDisplay", &M::MatchDisplay)
        .Field("SettingPanel", &M::SettingPanel)
        .Field("PslSchedule", &M::PslSchedule)
        .Field("TeamSchedule", &M::TeamSchedule)
        .Field("MainPanel", &M::MainPanel)
        .Field("Loading", &M::Loading)
        .Field("DiffiArray", &M::DiffiArray)
        .Field("index", &M::index_, engine::Access::NonPublic)
        .Field("Difficulty", &M::Difficulty)
        .Field("OversArray", &M::OversArray)
        .Field("Overs", &M::Overs)
        .Field("Pitch", &M::Pitch)
        .Field("pitchArray", &M::pitchArray)
        .Field("PitchText", &M::PitchText)
        .Field("pitchTextArray", &M::pitchTextArray)
        .Field("outsidePagesFile", &M::outsidePagesFile)
        .Method("PitchNext", &M::PitchNext)
        .Method("PitchPrevious", &M::PitchPrevious)
        .Method("PitchTextNext", &M::PitchTextNext)
        .Method("PitchtextPrevious", &M::PitchtextPrevious)
        .Method("NextSelect", &M::NextSelect)
        .Method("PreviousSelect", &M::PreviousSelect)
        .Method("NextSelectOvers", &M::NextSelectOvers)
        .Method("PreviousSelectOvers", &M::PreviousSelectOvers)
        .Method("Play", &M::Play)
        .Method("Setting", &M::Setting)
        .Method("SettingPanelOpen", &M::SettingPanelOpen)
        .Method("SettingPanelClose", &M::SettingPanelClose)
        .Method("TeamSelectionPanel", &M::TeamSelectionPanel)
        .Method("Quick", &M::Quick)
        .Method("PSLSCHEDULEclossssss", &M::PSLSCHEDULEclossssss)
        .Method("SchedulePanel", &M::SchedulePanel)
        .Method("PSLMainSchedule", &M::PSLMainSchedule)
        .Method("PslSchedulePanel", &M::PslSchedulePanel)
        .Method("PslSchedulePanelClose", &M::PslSchedulePanelClose)
        .Method("TeamSchedulePanel", &M::TeamSchedulePanel)
        .Method("TeamSchedulePanelClose", &M::TeamSchedulePanelClose)
        .Method("MainPanelShow", &M::MainPanelShow)
        .Method("CommingSoonPanel", &M::CommingSoonPanel)
        .Method("Soon", &M::Soon)
        .Method("CommingSoonPanelClose", &M::CommingSoonPanelClose)
        .Method("LoadingFalse", &M::LoadingFalse)
        .Method("LoadScene", &M::LoadScene)
        .Method("LiveMAtch", &M::LiveMAtch)
        .Method("Nets", &M::Nets)
        .Method("ShowInterstitial", &M::ShowInterstitial)
        .Method("ShowVideoads", &M::ShowVideoads)
        .Method("OrmsbyIcon", &M::OrmsbyIcon)
        .Method("MoreGames", &M::MoreGames)
        .Method("RateUs", &M::RateUs)
        .Method("OnLineStreaming", &M::OnLineStreaming)
        .Method("OnlineSchedule", &M::OnlineSchedule)
        .Method("PP", &M::PP);
    // RegisterFrontendTypes does not call these two itself; it relies on this function for them.
    RegisterTeamSelectionTypes();
    RegisterAdType();
}

}  // namespace cricket
