/*
 * Turns a text's index into a string in the current language. A Translator holds one binary
 * resource per language, placed at the language's number, and keeps the decoded table of one
 * language. The first GetString initializes it, which subscribes to language changes and loads the
 * table; later calls only look up the entry and fill its placeholders. A Translatable pairs an
 * index with a translator and forwards to GetString. ReadFile builds a translator from a JSON file
 * that maps language names to resource paths.
 */
#include "ui/translator.h"

#include "core/binary_serializer.h"
#include "core/serialization_attributes.h"
#include <nlohmann/json.hpp>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace velmora {

namespace {

constexpr int kMaxPlaceholders = 100;  // "{0}" to "{99}"

// The number of occurrences of `token` in `text`, counted left to right without overlaps.
size_t CountOf(const std::string& text, const std::string& token) {
    size_t count = 0;
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + token.size())) ++count;
    return count;
}

// Replaces every occurrence of `token` in `text` with `with`, left to right; the replacements
// are not searched again. One copy of the text, however many occurrences there are.
void ReplaceAll(std::string& text, const std::string& token, const std::string& with) {
    size_t at = text.find(token);
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (; at != std::string::npos; at = text.find(token, from)) {
        out.append(text, from, at - from);
        out += with;
        from = at + token.size();
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

// Whether replacing `count` occurrences of `token` with `with` makes `text` grow beyond `limit`.
bool GrowsBeyond(const std::string& text, size_t count, const std::string& token, const std::string& with, size_t limit) {
    if (with.size() <= token.size()) return false;
    const size_t room = text.size() < limit ? limit - text.size() : 0;
    // Dividing the room avoids the overflow that multiplying the growth by `count` could cause.
    // With 90 bytes, a limit of 100, a 3-byte token and a 7-byte replacement, growth is 4: two
    // occurrences fit (4 > 5 is false), three do not (4 > 3). `count` must not be 0; GetString
    // leaves its loop before that.
    return with.size() - token.size() > room / count;
}

}  // namespace

// Drops the subscription, so that a later language change does not call into a destroyed
// translator.
Translator::~Translator() { Unload(); }

void Translator::Language(engine::Language value) {
    if (value == language_) return;
    // Stored before the event is raised, because subscribers such as FollowLanguage read the new
    // value through Language().
    language_ = value;
    onLanguageChanged_.Raise();
}

void Translator::Initialize() {
    if (isInitialized_) return;
    // The flag and the subscription come before the load. If the load throws, the next GetString
    // does not try again, but a later language change still reaches FollowLanguage.
    isInitialized_ = true;
    onLanguageChanged_.Subscribe(Callback::Bind<&Translator::FollowLanguage>(this));
    ReloadLanguage();
}

void Translator::ReloadLanguage() {
    const auto language = static_cast<std::int32_t>(Language());
    const std::string where = "Translator '" + Name() + "', language " + std::string(engine::LanguageName(Language())) +
                              " (" + std::to_string(language) + ")";
    if (language < 0 || static_cast<size_t>(language) >= languageFiles.size()) {
        throw engine::IndexOutOfRange(where + ": no language file (the translator has " +
                                      std::to_string(languageFiles.size()) + ")");
    }
    const engine::TextResource* file = languageFiles[static_cast<size_t>(language)].Get();
    if (!file) throw engine::NullReference(where + ": the language file is empty");
    // Decoded into a local table and moved into place only on success, so a failure leaves the
    // previous table whole. FollowLanguage depends on this.
    Translation table;
    try {
        const auto result = BinaryObjectReader::Read(file->Bytes(), engine::TypeOf<Translation>(), &table);
        if (!result.matched) {
            // Thrown inside the try so that the handler below adds the translator, language and
            // file name to the message.
            throw SerializationError("it holds a " + result.typeName + ", not a Translator.Translation");
        }
    } catch (const SerializationError& e) {
        throw SerializationError(where + ": language file '" + file->Name() + "' cannot be read: " + e.what());
    }
    currentDictionary_ = std::move(table);
}

// Runs from the language-changed event, so an engine::Error is logged here instead of passing
// through Raise to whoever set the language.
void Translator::FollowLanguage() {
    try {
        ReloadLanguage();
    } catch (const engine::Error& e) {
        engine::Log::Error(std::string(e.what()) + "; the table of the previous language stays");
    }
}

// Binds the same method and object as Initialize did. The table and isInitialized_ are left alone,
// so GetString goes on answering from the last table.
void Translator::Unload() { onLanguageChanged_.Unsubscribe(Callback::Bind<&Translator::FollowLanguage>(this)); }

std::string Translator::GetString(int index, const std::vector<std::string>& args) {
    if (!isInitialized_) Initialize();
    const auto& strings = currentDictionary_.strings;
    // A bad index gives a visible marker instead of an exception: index 7 in a table of 5 returns
    // "// OOB: 7 //".
    if (index < 0 || static_cast<size_t>(index) >= strings.size()) return "// OOB: " + std::to_string(index) + " //";
    const auto& entry = strings[static_cast<size_t>(index)];
    if (!entry) return "// NULL //";
    std::string text = *entry;
    // Done before the arguments go in, so a "{N}" inside an argument stays as it is.
    ReplaceAll(text, "{N}", "\n");
    // Each number in turn over the whole text as it is by then, so an argument holding "{1}"
    // is filled by argument 1. Arguments that bring in later placeholders can double the text
    // at every number; the length limit stops that long before it matters.
    static const std::string missing = "?";
    for (int i = 0; i < kMaxPlaceholders; ++i) {
        const std::string token = "{" + std::to_string(i) + "}";
        const size_t count = CountOf(text, token);
        // Filling ends at the first number not found, so placeholders must be numbered without
        // gaps: in "{0} {2}" the "{2}" stays, even with three arguments.
        if (count == 0) break;
        // A placeholder without an argument becomes "?": "{0} of {1}" with the single argument "3"
        // gives "3 of ?".
        const std::string& with = static_cast<size_t>(i) < args.size() ? args[static_cast<size_t>(i)] : missing;
        if (GrowsBeyond(text, count, token, with, kMaxFilledLength)) {
            engine::Log::Warning("Translator '" + Name() + "', text " + std::to_string(index) + ": filling " + token +
                                 " would make it longer than " + std::to_string(kMaxFilledLength) +
                                 " bytes; it is left as filled so far");
            break;
        }
        ReplaceAll(text, token, with);
    }
    return text;
}

// With no arguments, any numbered placeholders that get filled show "?".
std::string Translatable::ToString() const { return WithArgs({}); }

std::string Translatable::WithArgs(const std::vector<std::string>& args) const {
    Translator* t = translator.Get();
    if (!t) throw engine::NullReference("Translatable " + std::to_string(index) + " has no translator");
    return t->GetString(index, args);
}

// Reads from `file`; `path` only names it in the log. Every failure found here logs its reason and
// returns null, dropping a half-filled translator.
std::unique_ptr<Translator> Translator::ReadFile(const std::filesystem::path& file, const std::string& path) {
    auto fail = [&](const std::string& why) {
        engine::Log::Error("Translator file " + path + ": " + why);
        return std::unique_ptr<Translator>();
    };
    const std::optional<std::string> text = engine::files::ReadFile(file);
    if (!text) return fail("cannot be read");
    // The flags turn parse exceptions off, so bad input comes back as a discarded value, and let
    // the file contain comments.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false, true);
    if (json.is_discarded()) return fail("is not JSON");
    if (!json.is_object() || !json.contains("languageFiles") || !json["languageFiles"].is_object())
        return fail("has no \"languageFiles\" object");
    auto translator = std::make_unique<Translator>();
    translator->Name(file.stem().string());
    for (const auto& [name, value] : json["languageFiles"].items()) {
        const std::optional<engine::Language> language = engine::LanguageFromName(name);
        if (!language) return fail("\"" + name + "\" is not a language");
        if (!value.is_string()) return fail("the file of " + name + " is not a path");
        auto* bytes = engine::Resources::Load<engine::TextResource>(value.get<std::string>());
        if (!bytes) return fail("the file of " + name + ", " + value.get<std::string>() + ", is not a resource");
        const auto at = static_cast<size_t>(*language);
        // Grows the list as needed, so languages may come in any order. If number 4 comes first,
        // the size becomes 5 and slots 0 to 3 stay empty until filled; ReloadLanguage throws for a
        // slot that is still empty.
        if (translator->languageFiles.size() <= at) translator->languageFiles.resize(at + 1);
        translator->languageFiles[at] = bytes;
    }
    return translator;
}

void RegisterTranslatorTypes() {
    // Connects the ".translator" extension to ReadFile.
    engine::Resources::AddLoader(".translator", &Translator::ReadFile);
    // This is the type ReloadLanguage requests from the binary reader, and `strings` is the list
    // that GetString indexes.
    engine::Reflect<Translator::Translation>("Translator.Translation")
        .TypeAnnotate(SerializableAttribute{})
        .Field("strings", &Translator::Translation::strings);
    engine::Reflect<Translator>("Translator")
        .Base<VelmoraScriptable>()
        .Field("languageFiles", &Translator::languageFiles)
        .Method("Initialize", &Translator::Initialize)
        .Method("ReloadLanguage", &Translator::ReloadLanguage)
        .Method("Unload", &Translator::Unload);
    engine::Reflect<Translatable>("Translatable")
        .TypeAnnotate(SerializableAttribute{})
        .Field("index", &Translatable::index)
        .Field("translator", &Translatable::translator);
}

}  // namespace velmora
