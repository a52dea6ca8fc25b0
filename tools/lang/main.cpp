// make_language_files ASSETS_FOLDER: writes the demo string tables of the translator into
// ASSETS_FOLDER/lang as english.bytes and french.bytes, one Translator.Translation record
// each in the library's binary object format (see core/binary_serializer.h). A translator
// lists them among its language files by language number: English 10, French 14.
//
// The strings, by index (the same meaning in every language):
//    0  the game's title
//    1  "Play"
//    2  "Options"
//    3  "Back"
//    4  how to bat, on two lines ("{N}" is the line break)
//    5  the score and the best score: {0} the score, {1} the best, on two lines
//    6  the over being bowled: {0} of {1}
//    7  (null: a retired entry, shown as "// NULL //")
//    8  "Paused"
//    9  "Resume"
//   10  "Main menu"
//   11  "Sound"
//   12  "Language"
//   13  the prompt for the player's name
//   14  the interface kit demonstration's title
//   15  "Stretched" (a nine-slice panel whose edges stretch)
//   16  "Tiled" (one whose edges repeat)
//   17  "Bigger"
//   18  "Smaller"
//   19  a paragraph about wrapping, long enough to wrap in a card
//   20  the demonstration's controls, on two lines
//   21  the greeting: {0} the player's name

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/binary_serializer.h"
#include "core/core_library.h"
#include "engine/assets/resources.h"
#include "engine/engine.h"
#include "tools/common/program.h"
#include "ui/translator.h"

namespace {

using Table = std::vector<std::optional<std::string>>;

const Table kEnglish = {
    "Arcade Cricket",
    "Play",
    "Options",
    "Back",
    "Tap to bat{N}Swipe to aim",
    "Score: {0}{N}Best: {1}",
    "Over {0} of {1}",
    std::nullopt,
    "Paused",
    "Resume",
    "Main menu",
    "Sound",
    "Language",
    "Enter your name",
    "Interface kit",
    "Stretched",
    "Tiled",
    "Bigger",
    "Smaller",
    "Long texts wrap to fit their card: this paragraph is laid out again, word by word, "
    "whenever the language changes, so every line stays inside the frame.",
    "Up / Down: resize the panels   Tab: language{N}Click a button, tap it or press its key",
    "Hello, {0}!",
};

const Table kFrench = {
    "Cricket d'arcade",
    "Jouer",
    "Options",
    "Retour",
    "Touchez pour frapper{N}Glissez pour viser",
    "Score : {0}{N}Record : {1}",
    "Over {0} sur {1}",
    std::nullopt,
    "Pause",
    "Reprendre",
    "Menu principal",
    "Son",
    "Langue",
    "Entrez votre nom",
    "Kit d'interface",
    "Étiré",
    "Répété",
    "Plus grand",
    "Plus petit",
    "Les textes longs se plient à leur carte : ce paragraphe est remis en page, mot par mot, "
    "à chaque changement de langue, pour que chaque ligne reste dans le cadre.",
    "Haut / Bas : taille des panneaux   Tab : langue{N}Cliquez, touchez un bouton ou appuyez sur sa touche",
    "Bonjour, {0} !",
};

void WriteTable(const Table& strings, const std::filesystem::path& file) {
    velmora::Translator::Translation table;
    table.strings = strings;
    const std::string bytes = velmora::BinaryObjectWriter::Write(table);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunProgram(argc, argv, [](const std::filesystem::path& assets) {
        if (kEnglish.size() != kFrench.size()) throw std::runtime_error("the language tables differ in length");
        engine::RegisterEngineTypes();
        velmora::RegisterCoreLibraryTypes();
        velmora::RegisterTranslatorTypes();
        const std::filesystem::path folder = assets / "lang";
        tools::EnsureFolder(folder);
        WriteTable(kEnglish, folder / "english.bytes");
        WriteTable(kFrench, folder / "french.bytes");
    });
}
