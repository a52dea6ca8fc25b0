/*
 * Converts between Language values, names, codes and locale strings, and picks the language the
 * game runs in. LanguageFromLocale cuts a locale down to its language and region and passes it to
 * LanguageFromName, which tries the full names first and the code table second. CurrentLanguage
 * answers the atomic override when one is set and otherwise takes the first non-empty locale
 * variable of the environment through LanguageFromLocale.
 */
#include "engine/os/language.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using L = Language;

// Indexed by the enumerator's value.
constexpr std::array<std::string_view, static_cast<std::size_t>(L::Unknown) + 1> kNames = {
    "Afrikaans", "Arabic",     "Basque",     "Belarusian", "Bulgarian",     "Catalan",  "Chinese",
    "Czech",     "Danish",     "Dutch",      "English",    "Estonian",      "Faroese",  "Finnish",
    "French",    "German",     "Greek",      "Hebrew",     "Hungarian",     "Icelandic", "Indonesian",
    "Italian",   "Japanese",   "Korean",     "Latvian",    "Lithuanian",    "Norwegian", "Polish",
    "Portuguese", "Romanian",  "Russian",    "SerboCroatian", "Slovak",     "Slovenian", "Spanish",
    "Swedish",   "Thai",       "Turkish",    "Ukrainian",  "Vietnamese",    "ChineseSimplified",
    "ChineseTraditional", "Unknown",
};

// ISO 639-1 codes, with the older or regional codes the platforms still report.
constexpr std::pair<std::string_view, L> kCodes[] = {
    {"af", L::Afrikaans}, {"ar", L::Arabic},    {"eu", L::Basque},     {"be", L::Belarusian},
    {"bg", L::Bulgarian}, {"ca", L::Catalan},   {"zh", L::Chinese},    {"cs", L::Czech},
    {"da", L::Danish},    {"nl", L::Dutch},     {"en", L::English},    {"et", L::Estonian},
    {"fo", L::Faroese},   {"fi", L::Finnish},   {"fr", L::French},     {"de", L::German},
    {"el", L::Greek},     {"he", L::Hebrew},    {"iw", L::Hebrew},     {"hu", L::Hungarian},
    {"is", L::Icelandic}, {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},
    {"ja", L::Japanese},  {"ko", L::Korean},    {"lv", L::Latvian},    {"lt", L::Lithuanian},
    {"no", L::Norwegian}, {"nb", L::Norwegian}, {"nn", L::Norwegian},  {"pl", L::Polish},
    {"pt", L::Portuguese}, {"ro", L::Romanian}, {"ru", L::Russian},    {"sh", L::SerboCroatian},
    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
    {"sl", L::Slovenian}, {"es", L::Spanish},   {"sv", L::Swedish},    {"th", L::Thai},
    {"tr", L::Turkish},   {"uk", L::Ukrainian}, {"vi", L::Vietnamese},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a non-ASCII char can have.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The subtags of "zh-Hant_TW" as {"zh", "hant", "tw"}; empty when a subtag is empty or not alphanumeric.
std::vector<std::string> Subtags(const std::string& lower) {
    // Starting with one empty part gives the first character a place to go; an empty text keeps
    // that empty part and is refused below.
    std::vector<std::string> parts(1);
    for (char c : lower) {
        if (c == '-' || c == '_') {
            parts.emplace_back();
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            parts.back() += c;
        } else {
            return {};
        }
    }
    for (auto& part : parts)
        if (part.empty()) return {};
    return parts;
}

// -1 while no override is set.
std::atomic<std::int32_t> languageOverride{-1};

}  // namespace

std::string_view LanguageName(Language language) {
    auto index = static_cast<std::int32_t>(language);
    // A Language cast from a stored number can lie outside the table, so the index is checked
    // before use; the last name is "Unknown".
    if (index < 0 || index >= static_cast<std::int32_t>(kNames.size())) return kNames.back();
    return kNames[static_cast<std::size_t>(index)];
}

std::optional<Language> LanguageFromName(std::string_view name) {
    const std::string lower = Lower(name);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (Lower(kNames[i]) == lower) return static_cast<Language>(i);

    const std::vector<std::string> parts = Subtags(lower);
    if (parts.empty()) return std::nullopt;
    auto code = std::find_if(std::begin(kCodes), std::end(kCodes),
                             [&](const auto& entry) { return entry.first == parts[0]; });
    if (code == std::end(kCodes)) return std::nullopt;
    // Only Chinese looks past the first subtag: "pt-BR" answers Portuguese whatever its region.
    if (code->second != L::Chinese) return code->second;

    // begin() + 1 skips the language subtag and is valid because parts is not empty here.
    auto has = [&](std::initializer_list<std::string_view> tags) {
        return std::any_of(parts.begin() + 1, parts.end(), [&](const std::string& part) {
            return std::find(tags.begin(), tags.end(), part) != tags.end();
        });
    };
    // The script says more than the region, so it is asked first.
    if (has({"hans"})) return L::ChineseSimplified;
    if (has({"hant"})) return L::ChineseTraditional;
    // Reached only without a script subtag: "zh-Hant-CN" has already answered ChineseTraditional.
    if (has({"cn", "sg", "my"})) return L::ChineseSimplified;
    if (has({"tw", "hk", "mo"})) return L::ChineseTraditional;
    return L::Chinese;
}

Language LanguageFromLocale(std::string_view locale) {
    // Subtags refuses '.' and '@', so "sr_RS@latin" must become "sr_RS" first; without either
    // character find_first_of gives npos and the whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" is English as well.
    if (locale == "C" || locale == "POSIX") return L::English;
    return LanguageFromName(locale).value_or(L::Unknown);
}

Language Platform::CurrentLanguage() {
    // Loaded once, so the test and the cast see the same value even when another thread changes
    // the override.
    std::int32_t chosen = languageOverride.load();
    if (chosen >= 0) return static_cast<Language>(chosen);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides, even when its locale names no language: the answer
        // is then Unknown and the later variables are not asked.
        if (value && *value) return LanguageFromLocale(value);
    }
    return L::English;
}

void Platform::SetLanguageOverride(std::optional<Language> language) {
    languageOverride.store(language ? static_cast<std::int32_t>(*language) : -1);
}

}  // namespace engine
