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

// Replaces every occurrence of `token` in `text` with `with`, scanning left to right past
// each replacement (so a replacement is never searched again).
void ReplaceAll(std::string& text, const std::string& token, const std::string& with) {
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size())) {
        text.replace(at, token.size(), with);
    }
}

// The number of the placeholder "{0}" to "{99}" that starts at `at` in `text` (written
// without leading zeros), or -1 when none starts there.
int PlaceholderAt(const std::string& text, size_t at) {
    if (text[at] != '{') return -1;
    size_t end = at + 1;
    int number = 0;
    while (end < text.size() && end - at <= 2 && text[end] >= '0' && text[end] <= '9') number = number * 10 + (text[end++] - '0');
    const size_t digits = end - at - 1;
    if (digits == 0 || end >= text.size() || text[end] != '}') return -1;
    if (digits > 1 && text[at + 1] == '0') return -1;
    return number;
}

}  // namespace

Translator::~Translator() { Unload(); }

void Translator::Language(engine::Language value) {
    if (value == language_) return;
    language_ = value;
    onLanguageChanged_.Raise();
}

void Translator::Initialize() {
    if (isInitialized_) return;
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
    Translation table;
    try {
        const auto result = BinaryObjectReader::Read(file->Bytes(), engine::TypeOf<Translation>(), &table);
        if (!result.matched) {
            throw SerializationError("it holds a " + result.typeName + ", not a Translator.Translation");
        }
    } catch (const SerializationError& e) {
        throw SerializationError(where + ": language file '" + file->Name() + "' cannot be read: " + e.what());
    }
    currentDictionary_ = std::move(table);
}

void Translator::FollowLanguage() {
    try {
        ReloadLanguage();
    } catch (const engine::Error& e) {
        engine::Log::Error(std::string(e.what()) + "; the table of the previous language stays");
    }
}

void Translator::Unload() { onLanguageChanged_.Unsubscribe(Callback::Bind<&Translator::FollowLanguage>(this)); }

std::string Translator::GetString(int index, const std::vector<std::string>& args) {
    if (!isInitialized_) Initialize();
    const auto& strings = currentDictionary_.strings;
    if (index < 0 || static_cast<size_t>(index) >= strings.size()) return "// OOB: " + std::to_string(index) + " //";
    const auto& entry = strings[static_cast<size_t>(index)];
    if (!entry) return "// NULL //";
    std::string text = *entry;
    ReplaceAll(text, "{N}", "\n");
    int filled = 0;  // "{0}" to "{filled - 1}" are filled
    while (filled < kMaxPlaceholders && text.find("{" + std::to_string(filled) + "}") != std::string::npos) ++filled;
    if (filled == 0) return text;
    // One pass over the table's text, so that an argument's own text is never searched for
    // placeholders (a name such as "{1}" stays as it is, and nothing grows without bound).
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const int number = PlaceholderAt(text, at);
        if (number < 0 || number >= filled) {
            out += text[at++];
            continue;
        }
        out += static_cast<size_t>(number) < args.size() ? args[static_cast<size_t>(number)] : "?";
        at += std::to_string(number).size() + 2;
    }
    return out;
}

std::string Translatable::ToString() const { return WithArgs({}); }

std::string Translatable::WithArgs(const std::vector<std::string>& args) const {
    Translator* t = translator.Get();
    if (!t) throw engine::NullReference("Translatable " + std::to_string(index) + " has no translator");
    return t->GetString(index, args);
}

std::unique_ptr<Translator> Translator::ReadFile(const std::filesystem::path& file, const std::string& path) {
    auto fail = [&](const std::string& why) {
        engine::Log::Error("Translator file " + path + ": " + why);
        return std::unique_ptr<Translator>();
    };
    const std::optional<std::string> text = engine::files::ReadFile(file);
    if (!text) return fail("cannot be read");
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
        if (translator->languageFiles.size() <= at) translator->languageFiles.resize(at + 1);
        translator->languageFiles[at] = bytes;
    }
    return translator;
}

void RegisterTranslatorTypes() {
    engine::Resources::AddLoader(".translator", &Translator::ReadFile);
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
