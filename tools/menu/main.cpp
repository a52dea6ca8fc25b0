// make_menu_art ASSETS_FOLDER: paints the front end's pictures into ASSETS_FOLDER/art/menu and
// the stadium's sign boards, flags and glows into ASSETS_FOLDER/art/stadium; the team crests
// and flags follow ASSETS_FOLDER/roster.txt.

#include <filesystem>

#include "tools/common/program.h"
#include "tools/menu/menu_art.h"

int main(int argc, char** argv) {
    return tools::RunProgram(argc, argv, [](const std::filesystem::path& assets) {
        const std::vector<tools::Team> teams = tools::ReadRoster(assets / "roster.txt");
        const std::filesystem::path menu = assets / "art" / "menu";
        const std::filesystem::path stadium = assets / "art" / "stadium";
        tools::EnsureFolder(menu);
        tools::EnsureFolder(stadium);
        tools::MakeBackground(menu);
        tools::MakeLogoAndPosters(menu);
        tools::MakeBadges(menu);
        tools::MakePitches(menu);
        tools::MakeFaces(menu);
        tools::MakeIcons(menu);
        tools::MakeCrests(menu, teams);
        tools::MakeFlags(stadium, teams);
        tools::MakeStadiumSigns(stadium);
    });
}
