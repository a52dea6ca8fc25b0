#pragma once
// The menu scene's controller: shows and hides the menu's panels, steps the pictures of
// the four settings selectors (pitch, pitch caption, difficulty, overs; pictures only,
// nothing reads the choice), starts the match scene, opens outside web pages and places
// adverts through the advertising controller. Every public operation is a button
// handler of the menu scene, except LoadingFalse and Soon, which its delayed calls run.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"

namespace cricket {

class MainMenuScript : public engine::Script {
public:
    // The menu's panels (scene objects).
    engine::Ref<engine::SceneObject> Schedule;      // the schedules panel
    engine::Ref<engine::SceneObject> TeamSelection; // the panel for choosing teams
    engine::Ref<engine::SceneObject> CommingSoon;   // the coming-soon notice
    engine::Ref<engine::SceneObject> MatchDisplay;  // the panel that Play opens
    engine::Ref<engine::SceneObject> SettingPanel;  // the settings panel
    engine::Ref<engine::SceneObject> PslSchedule;   // a league schedule panel
    engine::Ref<engine::SceneObject> TeamSchedule;  // a team schedule panel
    engine::Ref<engine::SceneObject> MainPanel;     // the main menu panel
    engine::Ref<engine::SceneObject> Loading;       // the loading overlay

    // The selectors: picture arrays (same length, at least one picture each) and the
    // image widgets that show them.
    std::vector<engine::Ref<engine::Sprite>> DiffiArray;
    engine::Ref<engine::Image> Difficulty;
    std::vector<engine::Ref<engine::Sprite>> OversArray;
    engine::Ref<engine::Image> Overs;
    engine::Ref<engine::Image> Pitch;
    std::vector<engine::Ref<engine::Sprite>> pitchArray;
    engine::Ref<engine::Image> PitchText;
    std::vector<engine::Ref<engine::Sprite>> pitchTextArray;

    // The pages file, below the resources folder (see OutsidePages).
    std::string outsidePagesFile = "outside_pages.json";

    // Selector handlers: a forward or backward step of the shared position, then the
    // handler's image widget shows its array's picture there (see PictureSelector).
    void PitchNext();
    void PitchPrevious();
    void PitchTextNext();
    void PitchtextPrevious();
    void NextSelect();
    void PreviousSelect();
    void NextSelectOvers();
    void PreviousSelectOvers();

    // Panel handlers (a missing panel is an error on the log naming the handler and field).
    void Play();                   // activates MatchDisplay
    void Setting();                // activates SettingPanel
    void SettingPanelOpen();       // activates SettingPanel
    void SettingPanelClose();      // deactivates SettingPanel
    void TeamSelectionPanel();     // activates TeamSelection
    void Quick();                  // activates TeamSelection
    void PSLSCHEDULEclossssss();   // activates MatchDisplay, deactivates TeamSelection
    void SchedulePanel();          // activates Schedule
    void PSLMainSchedule();        // deactivates Schedule
    void PslSchedulePanel();       // activates PslSchedule
    void PslSchedulePanelClose();  // deactivates PslSchedule
    void TeamSchedulePanel();      // activates TeamSchedule
    void TeamSchedulePanelClose(); // deactivates TeamSchedule
    // Activates MainPanel; deactivates SettingPanel, Schedule, TeamSchedule, CommingSoon
    // and MatchDisplay (PslSchedule and TeamSelection stay as they are).
    void MainPanelShow();
    // Activates Loading, asks the controller for an advert (LevelPauseCompletePanel) and
    // runs Soon 4 game seconds later.
    void CommingSoonPanel();
    void Soon();                   // deactivates Loading, activates CommingSoon
    void CommingSoonPanelClose();  // deactivates CommingSoon
    void LoadingFalse();           // deactivates Loading

    // Scene and advert handlers.
    void LoadScene();       // an interstitial (ShowInterstitial), then the match scene (number 1)
    void LiveMAtch();       // the match scene, with no advert
    void Nets();            // the practice nets scene ("Nets"), with no advert
    void ShowInterstitial();  // the controller's LevelPauseCompletePanel
    // A ready video of the video service, else the controller's interstitial.
    void ShowVideoads();
    // The advert choice of ShowVideoads, then another of the maker's games' store page.
    void OrmsbyIcon();

    // Outside pages (addresses from outsidePagesFile; a missing one is an error on the log).
    void MoreGames();        // the maker's store listing
    void RateUs();           // the game's own store page
    void OnLineStreaming();  // a sports site's league page
    void OnlineSchedule();   // a news site's league schedule
    void PP();               // the maker's web page

    // The position shared by the four selectors.
    int32_t Index() const { return index_; }

protected:
    // Shows each selector's first picture, shows the banner and hides the loading
    // overlay 5 game seconds later.
    void OnFirstFrame() override;

private:
    friend void RegisterMainMenuTypes();
    void SetPanel(const engine::Ref<engine::SceneObject>& panel, bool active, const char* handler,
                  const char* field) const;
    void OpenPage(std::string_view key, const char* handler) const;

    int32_t index_ = 0;
};

// Registers MainMenuScript, TeamSelectionScript and Ad.
void RegisterMainMenuTypes();

}  // namespace cricket
