#pragma once
// Localisation by number: a text shown in the player's language is a Translatable, an
// index into the string table of a Translator. The translator is a data asset with one
// language file per language (index = the language's number in engine::Language);
// it loads the table of the current language on first use and again whenever the
// class-wide language changes.
//
// Looked-up strings support two tokens: "{N}" is a line break, and "{0}", "{1}", ... "{99}"
// are filled with the caller's arguments, number by number: every "{0}" in the text, then
// every "{1}" in the text as it is by then (so one that argument 0 brought in is filled too),
// and so on, stopping at the first number the text does not contain ("?" stands for an
// argument the caller did not give).

#include <optional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/velmora.h"
#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/core/ref_traits.h"
#include "engine/os/language.h"
#include "engine/assets/resources.h"

namespace velmora {

class Translator : public VelmoraScriptable {
public:
    using Callback = engine::Delegate<void()>;

    // Filling placeholders never makes a text grow beyond this length (64 KiB, far beyond any
    // text shown): a number whose filling would is left unfilled, with the later ones, and a
    // warning is logged. Arguments that hold placeholders could otherwise double the text at
    // every number.
    static constexpr size_t kMaxFilledLength = 64 * 1024;

    // One language's string table; a language file is one of these, written by the binary
    // object serialiser. Entry i is the text of index i; an empty optional is a null entry.
    struct Translation {
        std::vector<std::optional<std::string>> strings;
    };

    // One language file per language, by the language's number (English is 10).
    std::vector<engine::Ref<engine::TextResource>> languageFiles;

    using VelmoraScriptable::VelmoraScriptable;
    // Stops following language changes.
    ~Translator() override;

    // The class-wide language (English until set).
    static engine::Language Language() { return language_; }
    // Stores a different language and raises onLanguageChanged; the current one changes nothing.
    // A following translator that cannot load the new language logs why and keeps its table,
    // and the translators after it still follow.
    static void Language(engine::Language value);
    // Subscribing and unsubscribing to "the language has changed" (raised after the change).
    static engine::EventSubscriptions<> onLanguageChanged() { return engine::EventSubscriptions<>(onLanguageChanged_); }

    // Once per asset: follows language changes and loads the current language's table.
    // Reads a translator file (JSON, below resources/): {"languageFiles": {"English":
    // "lang/english.bytes", "French": "lang/french.bytes"}}, each language by its name in
    // engine::Language and each file a path below resources/. Resources load ".translator"
    // files through it, so scene files name translators as {"asset": "resources/....translator"}.
    // nullptr, with an error naming the file and what is wrong, for a bad file.
    static std::unique_ptr<Translator> ReadFile(const std::filesystem::path& file, const std::string& path);

    void Initialize();
    // Loads the table of the current language; IndexOutOfRange when there is no file for it,
    // NullReference when its file is empty, SerializationError when the file does not decode.
    void ReloadLanguage();
    // Stops following language changes; the loaded table stays and Initialize stays done.
    void Unload();
    // The text of `index` in the current language with its tokens filled (see the top and
    // kMaxFilledLength); "// OOB: <index> //" for an index outside the table, "// NULL //" for
    // a null entry.
    std::string GetString(int index, const std::vector<std::string>& args = {});

    // Whether the table has been loaded (by Initialize).
    bool IsInitialized() const { return isInitialized_; }
    // The table of the loaded language.
    const Translation& CurrentDictionary() const { return currentDictionary_; }

private:
    // The language-change subscriber: ReloadLanguage, its error logged instead of thrown.
    void FollowLanguage();

    static inline engine::Event<> onLanguageChanged_;
    static inline engine::Language language_ = engine::Language::English;

    Translation currentDictionary_;
    bool isInitialized_ = false;
};

// A text by number in a translator's table (set where the record is used).
struct Translatable {
    int index = -1;
    engine::Ref<Translator> translator;

    // The text without arguments; NullReference when there is no translator.
    std::string ToString() const;
    operator std::string() const { return ToString(); }
    // The text with its placeholders filled from `args`; NullReference when there is no translator.
    std::string WithArgs(const std::vector<std::string>& args) const;
};

// Registers Translator, Translator.Translation and Translatable with the type registry.
void RegisterTranslatorTypes();

}  // namespace velmora
