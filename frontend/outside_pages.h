#pragma once
// The addresses of the web pages the front end opens (store pages, the maker's pages,
// league pages), read from a data file below the resources folder:
//   { "store": "https://...", "otherGame": "https://...", ... }   (comments allowed)
// The file is read on every use, so an edited file takes effect at once.

#include <optional>
#include <string>
#include <string_view>

namespace cricket {

class OutsidePages {
public:
    // The shipped pages file, below the resources folder.
    static constexpr std::string_view kDefaultFile = "outside_pages.json";

    // The keys of the shipped file.
    static constexpr std::string_view kStore = "store";                    // the game's own store page
    static constexpr std::string_view kOtherGame = "otherGame";            // another of the maker's games
    static constexpr std::string_view kMakerListing = "makerListing";      // the maker's store listing
    static constexpr std::string_view kLeagueLive = "leagueLive";          // a sports site's league page
    static constexpr std::string_view kLeagueSchedule = "leagueSchedule";  // a news site's league schedule
    static constexpr std::string_view kMakerSite = "makerSite";            // the maker's web page

    // The address stored under `key` in `file` (a path below the resources folder).
    // nullopt, with an error naming the file and the key, when the file is missing,
    // unreadable or not a JSON object, or the key is absent or not a string.
    static std::optional<std::string> Address(std::string_view key, std::string_view file = kDefaultFile);
    // Opens the page stored under `key` through the browser launcher; false (the page
    // not opened) when the address cannot be read or the browser refuses it. A refused
    // address is logged with its control characters (\xHH) and bidirectional controls
    // (\uHHHH) escaped.
    static bool Open(std::string_view key, std::string_view file = kDefaultFile);
};

}  // namespace cricket
