// Localisation: the lookup's markers and tokens, loading and reloading by language,
// Unload, translatable text meshes, a scene file setting a Translatable, and the
// language files the tool writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/binary_serializer.h"
#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_file.h"
#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"
#include "support/library_fixture.h"
#include "ui/translatable_text_mesh.h"
#include "ui/translator.h"
#include "ui/ui_library.h"

namespace velmora {
namespace {

using engine::Language;
using Strings = std::vector<std::optional<std::string>>;

// The enumerator's value is the index into languageFiles. French is 14, as the log message tested
// below shows, so a list that reaches it needs 15 slots.
constexpr size_t kEnglish = static_cast<size_t>(Language::English);
constexpr size_t kFrench = static_cast<size_t>(Language::French);

// Holds one translator with an English and a French table of three entries each: 0 is plain text,
// 1 has a line break and two placeholders, 2 is null. The current language is static, shared by
// all translators and tests, so it is set to English before and after each test.
class Localisation : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterUiTypes(); }
    void SetUp() override {
        LibraryTest::SetUp();
        Translator::Language(Language::English);
        translator = std::make_unique<Translator>("Menu texts");
        // Makes slots 0 to 14; those not set below stay without a file.
        translator->languageFiles.resize(kFrench + 1);
        SetFile(kEnglish, {"Play", "Score: {0}{N}Best: {1}", std::nullopt});
        SetFile(kFrench, {"Jouer", "Score : {0}{N}Record : {1}", std::nullopt});
    }
    void TearDown() override {
        // The translator goes first: one that has been looked up follows the language, and would
        // otherwise reload its table when the next line goes back to English.
        translator.reset();
        Translator::Language(Language::English);
        LibraryTest::TearDown();
    }

    static std::string TableBytes(const Strings& strings) {
        // Writes the same record that the translator decodes, so the tests can build language
        // files in memory.
        Translator::Translation table;
        table.strings = strings;
        return BinaryObjectWriter::Write(table);
    }
    // The translator's slots are given only an address, so the fixture owns the resource. Holding
    // it by unique_ptr keeps that address valid when the vector grows.
    engine::TextResource& MakeFile(const std::string& name, std::string bytes) {
        files.push_back(std::make_unique<engine::TextResource>(name, std::move(bytes)));
        return *files.back();
    }
    // Makes `language`'s file a new asset holding `strings`.
    void SetFile(size_t language, const Strings& strings) {
        // The earlier resource stays alive in `files`, and a table already loaded from it does not
        // change until a reload.
        translator->languageFiles[language] = &MakeFile("lang" + std::to_string(language), TableBytes(strings));
    }
    // A translator whose English table is `strings` alone.
    std::string Lookup(const Strings& strings, int index, const std::vector<std::string>& args = {}) {
        // A fresh translator for each call, so no table loaded earlier is reused; its destruction
        // also ends its subscription. The current language must be English, as that is the only
        // slot filled.
        Translator t("Single");
        t.languageFiles.resize(kEnglish + 1);
        t.languageFiles[kEnglish] = &MakeFile("single", TableBytes(strings));
        return t.GetString(index, args);
    }

    std::vector<std::unique_ptr<engine::TextResource>> files;
    std::unique_ptr<Translator> translator;
};

// The expected texts fix the order of work: line breaks first, then {0}, {1}, {2} and so on, each
// replaced throughout the text. Filling ends at the first number the text does not contain at that
// moment, and a number that is present without an argument becomes "?".
TEST_F(Localisation, FillsLineBreaksAndPlaceholdersInOrder) {
    struct Case {
        const char* entry;
        std::vector<std::string> args;
        const char* expected;
    };
    // The row "{0} {1} {2}" shows the passes: {0} gives "{1}{1} {1} {2}", {1} then gives
    // "{2}{2}{2}{2} {2}{2} {2}", and {2} gives "cccc cc c". In "{{0}}" the argument "1" lands
    // between the outer braces and makes "{1}", which the next pass finds without an argument.
    const Case cases[] = {
        {"Score: {0}{N}Best: {1}", {"12", "30"}, "Score: 12\nBest: 30"},
        {"{0} of {1}", {"3"}, "3 of ?"},                        // a missing argument
        {"{0} and {2}", {"a", "b", "c"}, "a and {2}"},           // {1} missing: {2} is never filled
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"only {1}", {"a", "b"}, "only {1}"},                   // no {0}: nothing is filled
        {"{0}, {0} and {0}", {"x"}, "x, x and x"},
        {"{N}{N}end{N}", {}, "\n\nend\n"},
        {"no tokens", {"unused"}, "no tokens"},
        {"", {"a"}, ""},
        {"{n} {N", {}, "{n} {N"},                               // tokens are exact and case-sensitive
        {"{00} {01} {0}", {"a"}, "{00} {01} a"},                // no leading zeros
        // Each number is filled over the whole text as it is by then, so a placeholder that an
        // earlier argument brings in is filled too; one an argument brings back is not.
        {"{0}{1}", {"{1}", "x"}, "xx"},
        {"{0} {1} {2}", {"{1}{1}", "{2}{2}", "c"}, "cccc cc c"},
        {"{{0}}", {"1"}, "?"},                                  // "{1}" is made, and has no argument
        {"{0}", {"{1}", "b"}, "b"},
        {"{0}", {"{1}"}, "?"},
        {"{0} and {2}", {"{1}", "b", "c"}, "b and c"},          // {1} comes from {0}, so {2} is filled
        {"{0}", {"{0}"}, "{0}"},                                // an argument holding its own number
        {"{0} {1}", {"a", "{1}"}, "a {1}"},
        {"{0}{0}", {"{0}{0}"}, "{0}{0}{0}{0}"},
        {"{1} {0}", {"a", "{0}"}, "{0} a"},                     // {0} is done before {1} brings one
        {"{0}", {"{N}"}, "{N}"},                                // line breaks are made before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(Lookup({c.entry}, 0, c.args), c.expected);
    }
}

TEST_F(Localisation, FillsPlaceholdersUpToNinetyNine) {
    std::string entry, expected;
    std::vector<std::string> args;
    // Runs to 100 inclusive, so that {100} has an argument too and stays only because of its
    // number. The comma keeps the numbers apart: the expected text ends in "98,99,{100}".
    for (int i = 0; i <= 100; ++i) {
        entry += "{" + std::to_string(i) + "}";
        args.push_back(std::to_string(i) + ",");
        expected += i < 100 ? args.back() : "{100}";
    }
    EXPECT_EQ(Lookup({entry}, 0, args), expected);
}

TEST_F(Localisation, PlaceholdersThatDoubleTheTextStopAtTheLengthLimitWithOneWarning) {
    // Argument i holds "{i+1}" twice: every number filled would double the text, 2^99 times.
    std::vector<std::string> args;
    // The loop variable is one ahead of the argument's index: i = 1 pushes argument 0, "{1}{1}",
    // and i = 99 pushes argument 98, "{99}{99}". "end" is then argument 99, the last one that
    // could be filled.
    for (int i = 1; i <= 99; ++i) args.push_back("{" + std::to_string(i) + "}{" + std::to_string(i) + "}");
    args.push_back("end");
    const std::string text = Lookup({"{0}"}, 0, args);
    EXPECT_LE(text.size(), 65536u);
    // Once {9} is filled there are 1024 copies of "{10}", 4096 bytes. {12} brings the text to
    // 32768 bytes, {13} to exactly 65536, and {14} would make it 131072. Because the text doubles,
    // a quarter of the limit is a lower bound that does not depend on the exact pass at which
    // filling stops.
    EXPECT_GT(text.size(), 65536u / 4) << "filled up to the limit";
    EXPECT_NE(text.find('{'), std::string::npos) << "the rest is left unfilled";
    int warnings = 0;
    // Counts the lines instead of looking for one, because a warning for every number left
    // unfilled would also be wrong.
    for (const engine::LogLine& line : log.Lines()) {
        if (line.level == engine::LogLevel::Warning && line.text.find("longer than 65536 bytes") != std::string::npos) {
            ++warnings;
        }
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(Localisation, OutOfRangeAndNullEntriesAreMarkers) {
    EXPECT_EQ(translator->GetString(-1), "// OOB: -1 //");
    // The table has entries 0 to 2, so 3 is the first index past its end.
    EXPECT_EQ(translator->GetString(3), "// OOB: 3 //");
    // The lowest int is written as a subtraction because 2147483648 does not fit an int as a
    // literal.
    EXPECT_EQ(translator->GetString(-2147483647 - 1), "// OOB: -2147483648 //");
    // Arguments make no difference to a null entry; the marker comes back as it is.
    EXPECT_EQ(translator->GetString(2, {"ignored"}), "// NULL //");
    EXPECT_EQ(translator->GetString(0), "Play");

    Translatable unset;
    unset.translator = translator.get();
    EXPECT_EQ(unset.ToString(), "// OOB: -1 //") << "a Translatable left at its default index";
    const Translatable score{1, translator.get()};
    EXPECT_EQ(score.WithArgs({"7", "9"}), "Score: 7\nBest: 9");
    // The conversion has no arguments to pass on, so both placeholders of "Score: {0}{N}Best: {1}"
    // become "?".
    EXPECT_EQ(static_cast<std::string>(score), "Score: ?\nBest: ?");
    // Without a translator there is nothing to make a marker from, so this throws, unlike a bad
    // index.
    EXPECT_THROW(Translatable{}.ToString(), engine::NullReference);
}

TEST_F(Localisation, TheFirstLookupLoadsTheTableOnce) {
    EXPECT_FALSE(translator->IsInitialized());
    // Reading the dictionary does not load it; only the lookup on the next line does.
    EXPECT_TRUE(translator->CurrentDictionary().strings.empty());
    EXPECT_EQ(translator->GetString(0), "Play");
    EXPECT_TRUE(translator->IsInitialized());

    // Swaps the file behind a table that is already decoded: "Play" proves that the lookup did not
    // read the file again, "Start" that the reload did.
    SetFile(kEnglish, {"Start"});
    EXPECT_EQ(translator->GetString(0), "Play") << "a second lookup reads the loaded table";
    translator->ReloadLanguage();
    EXPECT_EQ(translator->GetString(0), "Start");
}

TEST_F(Localisation, ALanguageChangeReloadsEveryInitialisedTranslator) {
    Translator idle("Idle");  // never looked up: never loaded
    int raised = 0;
    // Kept in a variable because Unsubscribe at the end has to be given the same callback.
    const Translator::Callback count = [&raised] { ++raised; };
    Translator::onLanguageChanged().Subscribe(count);

    // This lookup loads the table and subscribes the translator; without it the change to French
    // would pass it by, as it does `idle`.
    EXPECT_EQ(translator->GetString(0), "Play");
    Translator::Language(Language::French);
    EXPECT_EQ(Translator::Language(), Language::French);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(translator->GetString(1, {"1", "2"}), "Score : 1\nRecord : 2");
    EXPECT_FALSE(idle.IsInitialized());

    // Gives the French slot a different text, so that a reload would show as "Commencer" instead
    // of "Jouer".
    SetFile(kFrench, {"Commencer"});
    Translator::Language(Language::French);  // already French: no event, no reload
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(translator->GetString(0), "Jouer");

    Translator::Language(Language::English);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(translator->GetString(0), "Play");
    // The event is static but the callback refers to the local `raised`, so a subscription left
    // behind would write to a dead variable at a later change of language.
    Translator::onLanguageChanged().Unsubscribe(count);
}

TEST_F(Localisation, UnloadKeepsTheTableButStopsFollowingTheLanguage) {
    EXPECT_EQ(translator->GetString(0), "Play");
    // Ends the subscription only. The table and the initialised state stay, which is why the
    // lookup below still answers from English while the language is French.
    translator->Unload();
    Translator::Language(Language::French);
    EXPECT_TRUE(translator->IsInitialized());
    EXPECT_EQ(translator->GetString(0), "Play") << "a lookup after Unload does not load again";

    translator->Initialize();  // already initialised: it does not subscribe again
    // French is already current, and setting it again would raise no event. Going through English
    // makes two real changes, either of which would reload a translator that had subscribed again.
    Translator::Language(Language::English);
    Translator::Language(Language::French);
    EXPECT_EQ(translator->GetString(0), "Play");

    translator->ReloadLanguage();  // by hand it still loads the current language
    EXPECT_EQ(translator->GetString(0), "Jouer");
}

TEST_F(Localisation, ATranslatorWithoutTheNewLanguageLogsAndTheOthersStillFollow) {
    // Its first lookup comes before the fixture translator's, which puts it ahead in the order of
    // subscription. An error that escaped from it would keep the other from being reached.
    Translator englishOnly("English only");  // subscribed first: it fails first
    // The list ends at the English slot, so French, index 14, lies past its end and counts as
    // having no file.
    englishOnly.languageFiles.resize(kEnglish + 1);
    englishOnly.languageFiles[kEnglish] = &MakeFile("english only", TableBytes({"Bat"}));
    EXPECT_EQ(englishOnly.GetString(0), "Bat");
    EXPECT_EQ(translator->GetString(0), "Play");

    EXPECT_NO_THROW(Translator::Language(Language::French));
    EXPECT_EQ(Translator::Language(), Language::French);
    EXPECT_EQ(englishOnly.GetString(0), "Bat") << "the failing translator keeps its table";
    EXPECT_EQ(translator->GetString(0), "Jouer") << "the translators after it still follow";
    EXPECT_TRUE(log.Contains("Translator 'English only', language French (14): no language file"));
    englishOnly.Unload();
}

TEST_F(Localisation, ADestroyedTranslatorNoLongerFollowsTheLanguage) {
    {
        // The lookup inside the block matters: it subscribes the translator, so the destructor has
        // something to undo before the language changes.
        Translator shortLived("Short-lived");
        shortLived.languageFiles = translator->languageFiles;
        EXPECT_EQ(shortLived.GetString(0), "Play");
    }
    Translator::Language(Language::French);  // nothing left to call
    EXPECT_EQ(translator->GetString(0), "Jouer");
}

TEST_F(Localisation, AMissingOrDamagedFileFailsWhenTheTableLoads) {
    struct Case {
        const char* what;
        Language language;
        std::optional<std::string> bytes;  // the French file; nullopt leaves it empty
        const char* message;
    };
    // The rows follow the stages of loading: no slot to read for the language, a slot without a
    // resource, bytes that are no record, and a well-formed record of another type. The last shows
    // that the record's type is checked as well as its encoding.
    const Case cases[] = {
        {"no file for the language", Language::German, "", "no language file"},
        {"an empty file slot", Language::French, std::nullopt, "the language file is empty"},
        {"bytes that do not decode", Language::French, "not a table", "cannot be read"},
        {"another record", Language::French, BinaryObjectWriter::Write(std::string("text")), "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Translator t("Broken");
        t.languageFiles.resize(kFrench + 1);
        if (c.bytes) t.languageFiles[kFrench] = &MakeFile("french", *c.bytes);
        // Set before the first lookup, when `t` is not yet subscribed, so the error comes out of
        // GetString itself instead of being logged by a change of language.
        Translator::Language(c.language);
        // Caught by hand because the message is checked too: it must give the reason and name the
        // translator.
        try {
            t.GetString(0);
            ADD_FAILURE() << "no error";
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Translator 'Broken'"), std::string::npos) << e.what();
        }
        t.Unload();  // it has subscribed: going back to English would load its (missing) English file
        // Back to English, so that the next round again starts from the language the fixture sets.
        Translator::Language(Language::English);
    }
}

TEST_F(Localisation, ATranslatableIsASerialisableRecord) {
    Translatable read;
    ASSERT_TRUE(BinaryObjectReader::Read(BinaryObjectWriter::Write(Translatable{4, nullptr}), engine::TypeOf<Translatable>(), &read)
                    .matched);
    // The default index is -1, so 4 can only have come from the bytes.
    EXPECT_EQ(read.index, 4);
    EXPECT_FALSE(read.translator);
    // The translator is set where the record is used; a live one cannot be written.
    EXPECT_THROW(BinaryObjectWriter::Write(Translatable{4, translator.get()}), SerializationError);
}

TEST_F(Localisation, ATextMeshGetsItsTextOnceBeforeTheFirstFrame) {
    engine::SceneObject& sign = engine::SceneObject::Create("Sign", true);
    engine::SceneObject& label = engine::SceneObject::Create("Label", true);
    // The component goes on the parent and the text mesh on the child, so the component has to
    // search below its own object.
    label.GetTransform().SetParent(&sign.GetTransform());
    engine::TextMesh& mesh = label.AddComponent<engine::TextMesh>();
    TranslatableTextMesh& shown = sign.AddComponent<TranslatableTextMesh>();
    // Set before any frame is stepped, because the text is fetched once, ahead of the first frame,
    // and not again.
    shown.value = {0, translator.get()};
    EXPECT_EQ(mesh.text, "");

    StepFrames(1);
    EXPECT_EQ(mesh.text, "Play") << "the text mesh of a descendant";
    Translator::Language(Language::French);
    StepFrames(2);
    EXPECT_EQ(mesh.text, "Play") << "a later change of language does not update it";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Localisation, WithoutATextMeshTheComponentLogsAndRemovesItself) {
    engine::SceneObject& bare = engine::SceneObject::Create("Bare", true);
    // The translator and index are valid, which leaves the missing text mesh as the only thing to
    // report.
    bare.AddComponent<TranslatableTextMesh>().value = {0, translator.get()};
    StepFrames(1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Text mesh not found"), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("Bare"), std::string::npos) << log.Lines()[0].text;
    // The component logs in the frame before; its absence is checked after a further one.
    StepFrames(1);
    EXPECT_EQ(bare.GetComponent<TranslatableTextMesh>(), nullptr);
    EXPECT_FALSE(translator->IsInitialized()) << "nothing was looked up";
}

TEST_F(Localisation, ASceneFileSetsATranslatableField) {
    // Stands in for the resource loader: one known path gives the fixture's translator, and
    // anything else fails with an error text.
    engine::SceneFile::SetAssetResolver([this](const std::string& path, const engine::Type&, std::string& error) -> engine::Object* {
        if (path == "resources/menu_texts") return translator.get();
        error = "unknown";
        return nullptr;
    });
    const auto doc = engine::SceneFile::Parse(R"({"objects": [{"name": "Title", "components": [
        {"type": "TextMesh"},
        {"type": "TranslatableTextMesh",
         "fields": {"value": {"index": 1, "translator": {"asset": "resources/menu_texts"}}}}]}]})",
                                              "title.json");
    ASSERT_TRUE(doc);
    std::vector<engine::SceneObject*> roots;
    ASSERT_TRUE(engine::SceneFile::Instantiate(*doc, "title.json", world().CurrentScene(), &roots)) << ::testing::PrintToString(log.Texts());
    // The resolver is a static setting and the lambda above captures this fixture, so the regular
    // one is put back as soon as the scene has been instantiated.
    engine::Resources::InstallSceneResolver();
    ASSERT_EQ(roots.size(), 1u);
    const TranslatableTextMesh* shown = roots[0]->GetComponent<TranslatableTextMesh>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->value.index, 1);
    EXPECT_EQ(shown->value.translator.Get(), translator.get());
    StepFrames(1);
    // A text mesh filled by the component gets no arguments, so entry 1 shows "?" for both
    // numbers.
    EXPECT_EQ(roots[0]->GetComponent<engine::TextMesh>()->text, "Score: ?\nBest: ?");
}

// The files make_language_files writes into the assets folder.
class LanguageFiles : public Localisation {
protected:
    static std::string ReadFile(const char* name) {
        const std::filesystem::path file = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "resources" / "lang" / name;
        // Binary mode keeps the bytes as they are on disk; a text mode that translates line ends
        // would spoil the byte-for-byte comparison.
        std::ifstream in(file, std::ios::binary);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(in) << file;
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(LanguageFiles, TheShippedTablesLoadAndRoundTrip) {
    const std::string english = ReadFile("english.bytes"), french = ReadFile("french.bytes");
    for (const std::string* bytes : {&english, &french}) {
        Translator::Translation table;
        ASSERT_TRUE(BinaryObjectReader::Read(*bytes, engine::TypeOf<Translator::Translation>(), &table).matched);
        EXPECT_GE(table.strings.size(), 12u);
        // Reading and writing again must give the same bytes, so nothing in the file is lost or
        // ordered differently by the serializer.
        EXPECT_EQ(BinaryObjectWriter::Write(table), *bytes) << "written back byte for byte";
    }
    Translator shipped("Shipped");
    shipped.languageFiles.resize(kFrench + 1);
    shipped.languageFiles[kEnglish] = &MakeFile("english", english);
    shipped.languageFiles[kFrench] = &MakeFile("french", french);
    EXPECT_EQ(shipped.GetString(1), "Play");
    EXPECT_EQ(shipped.GetString(5, {"12", "30"}), "Score: 12\nBest: 30");
    // Only the first of the two placeholders has an argument, so the second shows the marker.
    EXPECT_EQ(shipped.GetString(6, {"3"}), "Over 3 of ?");
    EXPECT_EQ(shipped.GetString(7), "// NULL //");
    // Taken before the language changes, because the reload replaces the dictionary it is read
    // from.
    const size_t englishCount = shipped.CurrentDictionary().strings.size();
    Translator::Language(Language::French);
    EXPECT_EQ(shipped.GetString(1), "Jouer");
    EXPECT_EQ(shipped.GetString(3), "Retour");
    EXPECT_EQ(shipped.GetString(4), "Touchez pour frapper\nGlissez pour viser");
    // Texts are addressed by index alone, so tables of different lengths would let an index that
    // works in one language be out of range in the other.
    EXPECT_EQ(shipped.CurrentDictionary().strings.size(), englishCount) << "the same indexes in both languages";
}

// A scene names the shipped translator file; Resources read it through the library's loader.
TEST_F(LanguageFiles, ASceneNamesTheShippedTranslatorFile) {
    // The asset root comes first: the scene's path, "resources/lang/demo.translator", is relative
    // to it. Load, further down, takes the same file without the "resources/" part.
    engine::SceneFile::AssetRoot(CRICKET_ASSETS_FOR_TESTS);
    engine::Resources::InstallSceneResolver();
    const auto doc = engine::SceneFile::Parse(R"({"objects": [{"name": "Title", "components": [
        {"type": "TextMesh"},
        {"type": "TranslatableTextMesh",
         "fields": {"value": {"index": 2, "translator": {"asset": "resources/lang/demo.translator"}}}}]}]})",
                                              "title.json");
    ASSERT_TRUE(doc);
    std::vector<engine::SceneObject*> roots;
    ASSERT_TRUE(engine::SceneFile::Instantiate(*doc, "title.json", world().CurrentScene(), &roots))
        << ::testing::PrintToString(log.Texts());
    StepFrames(1);
    EXPECT_EQ(roots.at(0)->GetComponent<engine::TextMesh>()->text, "Options");
    auto* shipped = engine::Resources::Load<Translator>("lang/demo.translator");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->Name(), "demo");
    // The scene's component has already looked up a text, so this translator is loaded and follows
    // the change.
    Translator::Language(Language::French);
    EXPECT_EQ(shipped->GetString(1), "Jouer");
    // Loaded resources are shared beyond this test, and this translator now follows the language,
    // so it is let go before TearDown goes back to English.
    engine::Resources::UnloadAll();
}

TEST_F(Localisation, ABadTranslatorFileIsAnErrorNamingIt) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Each row passes the checks that stop the rows before it: valid JSON, then the
    // "languageFiles" object, a known language, a path given as text, and at last a resource that
    // exists.
    const Case cases[] = {
        {"not json", "is not JSON"},
        {R"({"files": {}})", "has no \"languageFiles\" object"},
        {R"({"languageFiles": {"Klingon": "lang/english.bytes"}})", "\"Klingon\" is not a language"},
        {R"({"languageFiles": {"English": 3}})", "the file of English is not a path"},
        {R"({"languageFiles": {"English": "lang/missing.bytes"}})", "the file of English, lang/missing.bytes, is not a resource"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = WriteFile("bad.translator", c.text);
        // A bad file gives null and a log line instead of an exception. The second argument is the
        // name the message uses, not the path that is read.
        EXPECT_EQ(Translator::ReadFile(file, "resources/bad.translator"), nullptr);
        EXPECT_TRUE(log.Contains(std::string("Translator file resources/bad.translator: ") + c.why))
            << ::testing::PrintToString(log.Texts());
    }
}

}  // namespace
}  // namespace velmora
