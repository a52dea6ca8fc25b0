/*
 * Checks the mapping from names, language codes and system locales to Language, and the choice of
 * the current language from the environment. LanguageFromName returns an empty optional for text
 * it does not know, while LanguageFromLocale returns Unknown. The last test changes variables of
 * the whole process and restores them itself at the end.
 */
#include "engine/os/language.h"

#include <stdlib.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

using L = Language;

// Pins the numbers, so inserting or reordering a language fails here.
TEST(LanguageTest, NumberingAndNames) {
    EXPECT_EQ(static_cast<int>(L::Afrikaans), 0);
    EXPECT_EQ(static_cast<int>(L::English), 10);
    EXPECT_EQ(static_cast<int>(L::Vietnamese), 39);
    EXPECT_EQ(static_cast<int>(L::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(L::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int>(L::Unknown), 42);

    // The languages up to Vietnamese are in alphabetical order, and every name leads back.
    std::vector<std::string> names;
    for (int i = 0; i <= static_cast<int>(L::Unknown); ++i) {
        auto language = static_cast<L>(i);
        names.emplace_back(LanguageName(language));
        // Unknown is included in the loop, so its name must be recognised too and must not give an
        // empty optional.
        EXPECT_EQ(LanguageFromName(names.back()), language) << names.back();
    }
    // Covers indices 0 to 39. The two Chinese variants and Unknown come after and are out of
    // order.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.begin() + 40));
    EXPECT_EQ(LanguageName(L::SerboCroatian), "SerboCroatian");
    // Numbers outside the enumeration must not be used as an index into the names.
    EXPECT_EQ(LanguageName(static_cast<L>(99)), "Unknown");
    EXPECT_EQ(LanguageName(static_cast<L>(-1)), "Unknown");
}

TEST(LanguageTest, FromNameAndCode) {
    // A region is ignored except for Chinese, where it selects the script. An explicit script wins
    // over the region, so zh-Hant-CN is traditional. Suffixes are accepted after a code but not
    // after a full name, and an empty suffix is refused.
    const std::pair<const char*, std::optional<L>> cases[] = {
        {"english", L::English},
        {"FRENCH", L::French},
        {"serbocroatian", L::SerboCroatian},
        {"en", L::English},
        {"EN", L::English},
        {"fr", L::French},
        {"de", L::German},
        {"pt-BR", L::Portuguese},
        {"nb_NO", L::Norwegian},
        {"sr-Latn-RS", L::SerboCroatian},
        {"he", L::Hebrew},
        {"iw", L::Hebrew},
        {"zh", L::Chinese},
        {"zh-CN", L::ChineseSimplified},
        {"zh_CN", L::ChineseSimplified},
        {"zh-sg", L::ChineseSimplified},
        {"zh-Hans", L::ChineseSimplified},
        {"zh-TW", L::ChineseTraditional},
        {"zh_HK", L::ChineseTraditional},
        {"zh-Hant-CN", L::ChineseTraditional},
        {"", std::nullopt},
        {"xx", std::nullopt},
        {"en-", std::nullopt},
        {"-en", std::nullopt},
        {"e n", std::nullopt},
        {"english-US", std::nullopt},
        {"klingon", std::nullopt},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(LanguageFromName(name), expected) << '"' << name << '"';
}

TEST(LanguageTest, FromLocale) {
    // The encoding after the dot and the modifier after the @ play no part. C and POSIX name no
    // language and count as English.
    const std::pair<const char*, L> cases[] = {
        {"C", L::English},
        {"POSIX", L::English},
        {"C.UTF-8", L::English},
        {"fr_FR.UTF-8", L::French},
        {"de_DE@euro", L::German},
        {"ja_JP.eucJP", L::Japanese},
        {"zh_TW.Big5", L::ChineseTraditional},
        {"zh_CN.GB2312", L::ChineseSimplified},
        {"sr_RS@latin", L::SerboCroatian},
        {"xx_YY.UTF-8", L::Unknown},
        {"", L::Unknown},
    };
    for (const auto& [locale, expected] : cases) EXPECT_EQ(LanguageFromLocale(locale), expected) << '"' << locale << '"';
}

TEST(LanguageTest, PlatformLanguageFromEnvironmentAndOverride) {
    using Text = std::optional<std::string>;
    std::map<std::string, Text> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // Keeps unset apart from empty, so that the variables are restored exactly.
        saved[name] = value ? Text(value) : std::nullopt;
    }
    auto set = [](const char* name, const Text& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    };

    struct Case {
        Text all, messages, lang;
        L expected;
    };
    // The first variable that is not empty decides, in the order LC_ALL, LC_MESSAGES, LANG. With
    // none set the answer is English, but a locale that is set and not recognised gives Unknown.
    const Case cases[] = {
        {"ja_JP.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", L::Japanese},
        {"", "de_DE.UTF-8", "fr_FR.UTF-8", L::German},
        {std::nullopt, "", "fr_FR.UTF-8", L::French},
        {std::nullopt, std::nullopt, "C", L::English},
        {std::nullopt, std::nullopt, "xx_XX", L::Unknown},
        {std::nullopt, std::nullopt, std::nullopt, L::English},
        {"", "", "", L::English},
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        // The environment is read again on each call, so the rows need no reset between them.
        EXPECT_EQ(Platform::CurrentLanguage(), c.expected) << LanguageName(c.expected);
    }

    set("LANG", "fr_FR.UTF-8");
    // The override wins over LANG. LC_ALL and LC_MESSAGES are still empty from the last row, so
    // LANG decides once the override is removed.
    Platform::SetLanguageOverride(L::Thai);
    EXPECT_EQ(Platform::CurrentLanguage(), L::Thai);
    Platform::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(Platform::CurrentLanguage(), L::French);

    // The checks above use EXPECT, not ASSERT, so a failed one does not skip this restore.
    for (const auto& [name, value] : saved) set(name.c_str(), value);
}

}  // namespace
}  // namespace engine
