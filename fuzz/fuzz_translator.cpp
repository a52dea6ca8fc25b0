// Translator files and language tables from untrusted bytes. The input is read twice: as a
// translator file (JSON naming a language file per language, below a temporary resources
// folder that also holds the real English and French tables), and as a language file
// decoded into a Translator.Translation. Reading must never crash; a failure is a logged
// error or the reader's own exception; and looking up any index with any arguments in a
// decoded table answers a text.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "core/binary_serializer.h"
#include "core/core_library.h"
#include "engine/engine.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/core/scene_file.h"
#include "engine/os/language.h"
#include "engine/assets/resources.h"
#include "engine/reflect/registry.h"
#include "ui/translator.h"

namespace fs = std::filesystem;
using velmora::Translator;

namespace {

void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of this process alone (several fuzzers may run at once) with resources/lang/
// holding the real English and French tables.
fs::path Setup() {
    engine::Log::AddSink([](const engine::LogLine&) {});
    engine::RegisterEngineTypes();
    velmora::RegisterCoreLibraryTypes();
    velmora::RegisterTranslatorTypes();
    const fs::path root = fs::temp_directory_path() / ("cricket-fuzz-translator-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "resources" / "lang", ec);
    Translator::Translation english, french;
    english.strings = {"Play", "Score: {0}{N}Best: {1}", std::nullopt, "{1}{0}{1}"};
    french.strings = {"Jouer", "Score : {0}{N}Record : {1}"};
    Write(root / "resources" / "lang" / "english.bytes", velmora::BinaryObjectWriter::Write(english));
    Write(root / "resources" / "lang" / "french.bytes", velmora::BinaryObjectWriter::Write(french));
    engine::SceneFile::AssetRoot(root);
    return root;
}

// Every index around the table and a few extremes, with no arguments, with arguments that
// look like placeholders themselves, and with the table's own strings as arguments.
void LookUpAll(Translator& translator) {
    std::vector<std::string> own;
    for (const auto& s : translator.CurrentDictionary().strings) own.push_back(s.value_or(""));
    std::vector<std::string> doubling;  // argument i holds "{i+1}" twice
    for (int i = 1; i < 100; ++i) doubling.push_back("{" + std::to_string(i) + "}{" + std::to_string(i) + "}");
    const std::vector<std::vector<std::string>> argSets = {
        {}, {"{0}", "{1}{1}", "{N}", "{"}, own, doubling};
    const int size = static_cast<int>(translator.CurrentDictionary().strings.size());
    for (int index : {INT_MIN, -1, size, INT_MAX}) {
        if (translator.GetString(index).empty()) __builtin_trap();
    }
    for (int index = 0; index < size && index < 64; ++index) {
        const auto& entry = translator.CurrentDictionary().strings[static_cast<size_t>(index)];
        for (const auto& args : argSets) {
            const std::string text = translator.GetString(index, args);
            if (!entry) continue;
            // Arguments that hold placeholders may make the text grow at every number, but
            // filling never takes it beyond the length limit (nor grows a longer entry).
            if (text.size() > std::max(entry->size(), Translator::kMaxFilledLength)) __builtin_trap();
        }
    }
}

void ReadTranslatorFile(const fs::path& root, std::string_view bytes) {
    Write(root / "resources" / "lang" / "fuzz.translator", bytes);
    engine::Resources::UnloadAll();
    std::unique_ptr<Translator> translator =
        Translator::ReadFile(root / "resources" / "lang" / "fuzz.translator", "resources/lang/fuzz.translator");
    if (!translator) return;
    for (engine::Language language : {engine::Language::English, engine::Language::French}) {
        Translator::Language(language);
        try {
            translator->ReloadLanguage();
        } catch (const engine::IndexOutOfRange&) {
            continue;
        } catch (const engine::NullReference&) {
            continue;
        } catch (const velmora::SerializationError&) {
            continue;
        }
        LookUpAll(*translator);
        // The first look-up subscribed it to language changes; the next change must not reload it.
        translator->Unload();
    }
    Translator::Language(engine::Language::English);
}

void ReadLanguageFile(std::string_view bytes) {
    engine::TextResource file("fuzz", std::string(bytes));
    Translator translator("Fuzz");
    translator.languageFiles.resize(static_cast<size_t>(engine::Language::English) + 1);
    translator.languageFiles[static_cast<size_t>(engine::Language::English)] = &file;
    try {
        translator.Initialize();
    } catch (const velmora::SerializationError&) {
        translator.Unload();
        return;
    }
    LookUpAll(translator);
    translator.Unload();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = Setup();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadTranslatorFile(root, input);
    ReadLanguageFile(input);
    return 0;
}
