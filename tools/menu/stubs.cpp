/*
 * Gives the three picture makers empty bodies that write nothing.
 */
#include "tools/menu/menu_art.h"
namespace tools {
void MakeBackground(const std::filesystem::path&) {}
void MakeLogoAndPosters(const std::filesystem::path&) {}
void MakeStadiumSigns(const std::filesystem::path&) {}
}
