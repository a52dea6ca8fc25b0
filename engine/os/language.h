#pragma once
// The languages the game can be told to use, and the language of the platform it runs on.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Languages in alphabetical order of their English names; the numbers are stable (stored in saves).
enum class Language : std::int32_t {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English = 10,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// The enumerator's name ("English", "SerboCroatian"); "Unknown" for values outside the enumeration.
std::string_view LanguageName(Language language);

// The language of an enumerator name or an ISO 639-1 code with optional script or region
// ("english", "fr", "pt-BR", "zh-Hant"; "zh-CN"/"zh_CN" → ChineseSimplified, "zh-TW" →
// ChineseTraditional), ignoring case; nullopt when it names none.
std::optional<Language> LanguageFromName(std::string_view name);

// The language of a POSIX locale string ("fr_FR.UTF-8", "sr_RS@latin"); "C" and "POSIX" are
// English; Unknown when it names no language.
Language LanguageFromLocale(std::string_view locale);

class Platform {
public:
    // The override when set, else the first non-empty of LC_ALL, LC_MESSAGES, LANG read as a
    // locale, else English.
    static Language CurrentLanguage();
    // Sets (or, with nullopt, clears) the language CurrentLanguage() answers.
    static void SetLanguageOverride(std::optional<Language> language);
};

}  // namespace engine
