// make_figures ASSETS_FOLDER: paints the batter, bowler and fielder sheets and their kit
// masks into ASSETS_FOLDER/art/figures.

#include <filesystem>

#include "tools/common/program.h"
#include "tools/figures/figure_painter.h"
#include "tools/figures/figures.h"

// Runs the three painters in turn and writes two PNG sheets for each, the colours under the
// figure's name and the mask with _mask added. The folder is prepared before any sheet is saved.
// The table pairs a name with a paint function, so another figure needs one more row.
int main(int argc, char** argv) {
    return tools::RunProgram(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "art" / "figures";
        tools::EnsureFolder(folder);
        const struct {
            const char* name;
            tools::FigureFrames (*paint)();
        } sheets[] = {{"batter", tools::PaintBatter}, {"bowler", tools::PaintBowler}, {"fielder", tools::PaintFielder}};
        for (const auto& sheet : sheets) {
            const tools::FigureFrames frames = sheet.paint();
            tools::SaveSheet(frames.colour, (folder / (std::string(sheet.name) + ".png")).string());
            tools::SaveSheet(frames.mask, (folder / (std::string(sheet.name) + "_mask.png")).string());
        }
    });
}
