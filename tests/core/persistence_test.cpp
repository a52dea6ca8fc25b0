/*
 * Saves reflected objects to the engine's preferences, reads them back, and checks both the stored
 * keys and the restored values. The fixture registers small types whose annotations choose the
 * route: one entry per field under "prefix.field", or a single text entry for a whole scrambled
 * type. Reading starts from an object the caller supplies and changes only what the stored entries
 * cover. The later tests work on the text and byte forms directly and pin down which error, or
 * which empty result, each kind of bad input gives.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/base64.h"
#include "core/extensions/persistence.h"
#include "core/extensions/serialization.h"
#include "engine/base/files.h"
#include "engine/math/vector3.h"
#include "engine/os/data_folder.h"
#include "engine/os/preferences.h"
#include "support/engine_fixture.h"

namespace {

namespace UE = velmora::UtilityExtensions;
using engine::Preferences;
using engine::Reflect;
using velmora::ScrambleWhenSerializingToPlayerPrefsAttribute;
using velmora::SerializableAttribute;
using velmora::SerializeIndividualFieldsToPlayerPrefsAttribute;

struct Profile {
    int level = 0;
};

// Holds one field for each way of storing: int, bool, float and string as plain entries, the
// vector as serialized text, and the nested profile spread over keys of its own.
struct Options {
    int volume = 0;
    bool muted = false;
    float speed = 0;
    std::string title;
    std::vector<int> scores;
    Profile profile;
};

// Covers the two kinds of array that can be absent, a null pointer and an empty optional. The
// label starts as "keep" so that a test can tell a restored empty string from an untouched field.
struct Loose {
    std::shared_ptr<std::vector<int>> extras;
    std::optional<std::vector<int>> more;
    std::string label = "keep";
    int count = 3;
};

// Only `pin` is scrambled; `plain` stands beside it to show that the annotation does not spread to
// other fields.
struct Secret {
    int pin = 0;
    float plain = 0;
};

// Scrambled as a whole type, so it is stored as one entry and not field by field.
struct Vault {
    int a = 0;
    std::string b;
};

// `at` has a type that cannot be serialized, while `n` shows that the remaining fields are still
// handled.
struct Placed {
    engine::Vector3 at;
    int n = 0;
};

class PersistenceTest : public engine::testing::EngineTest {
protected:
    // TypeAnnotate marks the whole type, while Annotate marks the field registered just before it,
    // so the order of the chained calls matters. The registered field names become the last part
    // of the preference keys; renaming one here changes the keys the tests expect.
    void RegisterTypes() override {
        Reflect<Profile>("Profile").TypeAnnotate(SerializableAttribute{}).Field("level", &Profile::level);
        Reflect<Options>("Options")
            .TypeAnnotate(SerializableAttribute{})
            .Field("volume", &Options::volume)
            .Field("muted", &Options::muted)
            .Field("speed", &Options::speed)
            .Field("title", &Options::title)
            .Field("scores", &Options::scores)
            .Field("profile", &Options::profile)
            .Annotate(SerializeIndividualFieldsToPlayerPrefsAttribute{});
        // Loose carries no SerializableAttribute, yet it can still be saved field by field,
        // because that route only needs each field to be storable.
        Reflect<Loose>("Loose")
            .Field("extras", &Loose::extras)
            .Field("more", &Loose::more)
            .Field("label", &Loose::label)
            .Field("count", &Loose::count);
        Reflect<Secret>("Secret")
            .Field("pin", &Secret::pin)
            .Annotate(ScrambleWhenSerializingToPlayerPrefsAttribute{})
            .Field("plain", &Secret::plain);
        Reflect<Vault>("Vault")
            .TypeAnnotate(SerializableAttribute{})
            .TypeAnnotate(ScrambleWhenSerializingToPlayerPrefsAttribute{})
            .Field("a", &Vault::a)
            .Field("b", &Vault::b);
        Reflect<Placed>("Placed").Field("at", &Placed::at).Field("n", &Placed::n);
    }

    // The keys the preference file holds, as the store wrote it.
    std::vector<std::string> StoredKeys() {
        // Reads the file itself instead of asking Preferences, so it shows what has really been
        // written. A missing file gives an empty list. The JSON object keeps its keys sorted,
        // which is why the expected lists are in alphabetical order.
        auto text = engine::files::ReadFile(engine::DataFolder::Path() / "preferences.json");
        std::vector<std::string> keys;
        if (!text) return keys;
        const nlohmann::json doc = nlohmann::json::parse(*text);
        for (const auto& [key, value] : doc["entries"].items()) keys.push_back(key);
        return keys;
    }

    // No field has its default value, so one that is not restored shows up in ExpectSample. 1.25
    // is exact in binary and can be compared with EXPECT_EQ.
    static Options Sample() {
        Options o;
        o.volume = 7;
        o.muted = true;
        o.speed = 1.25f;
        o.title = "Ashes";
        o.scores = {4, 6, 0};
        o.profile.level = 12;
        return o;
    }
    // Every field of `o` holds Sample()'s value.
    static void ExpectSample(const Options& o) {
        EXPECT_EQ(o.volume, 7);
        EXPECT_TRUE(o.muted);
        EXPECT_EQ(o.speed, 1.25f);
        EXPECT_EQ(o.title, "Ashes");
        EXPECT_EQ(o.scores, (std::vector<int>{4, 6, 0}));
        EXPECT_EQ(o.profile.level, 12);
    }
};

TEST_F(PersistenceTest, KeySchemeOfTheOptionsExample) {
    // The keys are read from the file straight after this call, with no separate save, so the call
    // has to leave the file up to date.
    UE::SerializeToPlayerPrefs(Sample(), "Options");
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"Options.muted", "Options.profile.level", "Options.scores",
                                                      "Options.speed", "Options.title", "Options.volume"}));
    // A fallback of -1 differs from each stored number, so a missing entry cannot pass for a real
    // one. The bool is stored as the integer 1, and the nested level adds its own part to the key.
    EXPECT_EQ(Preferences::GetInt("Options.volume", -1), 7);
    EXPECT_EQ(Preferences::GetInt("Options.muted", -1), 1);
    EXPECT_EQ(Preferences::GetFloat("Options.speed", -1), 1.25f);
    EXPECT_EQ(Preferences::GetString("Options.title"), "Ashes");
    EXPECT_EQ(Preferences::GetInt("Options.profile.level", -1), 12);
    EXPECT_EQ(UE::DeserializeToObject<std::vector<int>>(Preferences::GetString("Options.scores")),
              (std::vector<int>{4, 6, 0}));

    Preferences::Reload();
    // Reading starts from default options, so each value ExpectSample finds must have come from
    // the entries.
    Options back = UE::DeserializeFromPlayerPrefs(Options{}, "Options");
    ExpectSample(back);
}

TEST_F(PersistenceTest, SharedObjectsAreUpdatedInPlace) {
    auto o = std::make_shared<Options>(Sample());
    UE::SerializeToPlayerPrefs(o, "Options");
    auto target = std::make_shared<Options>();
    auto back = UE::DeserializeFromPlayerPrefs(target, "Options");
    // Compares the pointers: the shared form fills the object it was given and returns that same
    // object. A null pointer is refused in both directions.
    EXPECT_EQ(back, target);
    EXPECT_EQ(target->profile.level, 12);
    EXPECT_THROW(UE::SerializeToPlayerPrefs(std::shared_ptr<Options>(), "Options"), engine::NullReference);
    EXPECT_THROW(UE::DeserializeFromPlayerPrefs(std::shared_ptr<Options>(), "Options"), engine::NullReference);
}

// A null pointer, an empty optional and an empty string are all stored as an existing entry with
// empty text. Reading treats them differently: the string becomes empty, but the arrays keep what
// the target held. Emptiness of an array is therefore not restored over a target that already has
// elements.
TEST_F(PersistenceTest, EmptyStringAndEmptyArraysAreStoredAsEmptyText) {
    Loose empty;
    empty.label = "";
    UE::SerializeToPlayerPrefs(empty, "L");
    EXPECT_TRUE(Preferences::HasKey("L.extras"));
    EXPECT_EQ(Preferences::GetString("L.extras", "x"), "");
    EXPECT_EQ(Preferences::GetString("L.more", "x"), "");
    EXPECT_EQ(Preferences::GetString("L.label", "x"), "");

    Loose target;
    target.extras = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    target.more = std::vector<int>{3};
    Loose back = UE::DeserializeFromPlayerPrefs(target, "L");
    EXPECT_EQ(back.label, "");
    ASSERT_TRUE(back.extras);
    EXPECT_EQ(*back.extras, (std::vector<int>{1, 2})) << "an empty entry leaves the field as it is";
    EXPECT_EQ(back.more, (std::vector<int>{3}));
}

TEST_F(PersistenceTest, BoolRestoresTrueOnlyFromOne) {
    struct Case {
        std::optional<int> stored;
        bool before;
        bool after;
    };
    // Only 1 means true; 2 and -1 read as false although they are not zero. Without an entry the
    // field keeps the value it had.
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, true, false}, {-1, true, false},
                          {std::nullopt, true, true}, {std::nullopt, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        // Each case needs a clean store. Otherwise the "missing" cases would still find the -1 of
        // the case before them, and the first would give false where true is expected.
        Preferences::DeleteAll();
        if (c.stored) Preferences::SetInt("Options.muted", *c.stored);
        Options o;
        o.muted = c.before;
        EXPECT_EQ(UE::DeserializeFromPlayerPrefs(o, "Options").muted, c.after);
    }
}

TEST_F(PersistenceTest, MissingEntriesLeaveEveryFieldAsItWas) {
    // Starts from values that differ from the defaults, so a reader that reset missing fields
    // would be caught.
    Options before = Sample();
    Options back = UE::DeserializeFromPlayerPrefs(before, "Nowhere");
    ExpectSample(back);
}

TEST_F(PersistenceTest, ScrambledIntegerFieldIsStoredAsText) {
    // The scrambled number is stored as base64 text, so an integer lookup falls back to -99. The
    // text uses the same form as DeserializeToObject, which can read it directly.
    UE::SerializeToPlayerPrefs(Secret{1234, 0.5f}, "S");
    EXPECT_EQ(Preferences::GetInt("S.pin", -99), -99) << "no integer entry";
    const std::string text = Preferences::GetString("S.pin");
    ASSERT_FALSE(text.empty());
    EXPECT_NO_THROW(velmora::Base64::Decode(text));
    EXPECT_EQ(UE::DeserializeToObject<int>(text), 1234);
    EXPECT_EQ(Preferences::GetFloat("S.plain", -1), 0.5f);
    EXPECT_EQ(UE::DeserializeFromPlayerPrefs(Secret{}, "S").pin, 1234);

    // The integer takes the place of the text under the same key; if the text were still there,
    // 1234 would come back. The reader looks only for text in a scrambled field, so the starting
    // value 77 stays.
    Preferences::SetInt("S.pin", 5);
    EXPECT_EQ(UE::DeserializeFromPlayerPrefs(Secret{77, 0}, "S").pin, 77) << "an integer entry is ignored";
}

TEST_F(PersistenceTest, ScrambledTypeWritesOneEntryAndRestoresANewObject) {
    // The single entry uses the given name as its key, with no field part. Unlike the
    // field-by-field route, reading builds a new object and leaves the target alone, so callers
    // must use the returned pointer. When there is no entry, the target itself is returned.
    auto vault = std::make_shared<Vault>(Vault{5, "gold"});
    UE::SerializeToPlayerPrefs(vault, "Vault");
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"Vault"}));

    auto target = std::make_shared<Vault>();
    auto back = UE::DeserializeFromPlayerPrefs(target, "Vault");
    ASSERT_TRUE(back);
    EXPECT_NE(back, target);
    EXPECT_EQ(back->a, 5);
    EXPECT_EQ(back->b, "gold");
    EXPECT_EQ(target->a, 0);

    EXPECT_EQ(UE::DeserializeFromPlayerPrefs(target, "Missing"), target);
}

// The texts are literals, not output of SerializeToString, so the reader is tested apart from the
// writer. Regenerating them would test only the layout that is written now.
TEST_F(PersistenceTest, TextEntriesStoredInTheKeyedLayoutStillRestore) {
    // As builds before the class table stored them: Options.scores = {4, 6, 0} and the whole
    // Vault{5, "gold"}.
    Preferences::SetString("Options.scores", "omZmb3JtYXQBZ29iamVjdHOBomR0eXBlZ0ludDMyW11ldmFsdWWDBAYA");
    Preferences::SetString("Vault", "omZmb3JtYXQBZ29iamVjdHOBomR0eXBlZVZhdWx0ZXZhbHVlomFhBWFiZGdvbGQ=");
    EXPECT_EQ(UE::DeserializeFromPlayerPrefs(Options{}, "Options").scores, (std::vector<int>{4, 6, 0}));
    auto vault = UE::DeserializeFromPlayerPrefs(std::make_shared<Vault>(), "Vault");
    ASSERT_TRUE(vault);
    EXPECT_EQ(vault->a, 5);
    EXPECT_EQ(vault->b, "gold");
}

TEST_F(PersistenceTest, UnserialisableFieldsAreSkippedWithAWarning) {
    UE::SerializeToPlayerPrefs(Placed{{1, 2, 3}, 4}, "P");
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "at not serialized"));
    EXPECT_FALSE(Preferences::HasKey("P.at"));
    EXPECT_EQ(Preferences::GetInt("P.n"), 4);
    // Without this, the warning from saving would satisfy the check after loading, and a silent
    // reader would pass.
    log.Clear();
    Placed back = UE::DeserializeFromPlayerPrefs(Placed{{9, 9, 9}, 0}, "P");
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "at not serialized"));
    EXPECT_EQ(back.at.x, 9);
    EXPECT_EQ(back.n, 4);
}

TEST_F(PersistenceTest, TextFormChecksTheDeclaredType) {
    try {
        UE::SerializeToString(engine::Vector3{});
        ADD_FAILURE();
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Vector3 is not serializable");
    }
    // The declared type is checked first: the same "AAAA" gives InvalidOperation for Vector3 but
    // SerializationError for Options. Text that is not base64 fails in between, with an error type
    // of its own.
    EXPECT_THROW(UE::DeserializeToObject<engine::Vector3>("AAAA"), engine::InvalidOperation);
    EXPECT_THROW(UE::DeserializeToObject<Options>("not base64!"), velmora::Base64Error);
    EXPECT_THROW(UE::DeserializeToObject<Options>("AAAA"), velmora::SerializationError);
}

// Well-formed text of another type is not an error: the pointer form gives null and the value form
// a default object. A caller using the value form cannot tell such a mismatch from stored
// defaults.
TEST_F(PersistenceTest, TextOfAnotherTypeGivesEmpty) {
    const std::string text = UE::SerializeToString(Profile{3});
    EXPECT_EQ(UE::DeserializeToObject<std::shared_ptr<Options>>(text), nullptr);
    EXPECT_EQ(UE::DeserializeToObject<Options>(text).volume, 0);
    EXPECT_EQ(UE::DeserializeToObject<Profile>(text).level, 3);
}

// Object data of one object whose type name is `type` (its value is never reached).
std::string RootNamed(const std::string& type) {
    // The array is named explicitly because nlohmann turns a brace list of pairs that start with
    // strings into an object, and "objects" has to be a list with one element.
    const nlohmann::json doc{{"format", 1},
                             {"objects", nlohmann::json::array({{{"type", type}, {"value", nlohmann::json::object()}}})}};
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(doc);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(PersistenceTest, ARootOfAnUnknownOrUnserialisableTypeIsAnErrorInEveryForm) {
    // One way of reading the data. The forms with a key read the entry stored under it and ignore
    // the bytes they are passed; the others use the bytes directly.
    struct Form {
        const char* name;
        const char* key;  // the preference entry the form reads, or null
        std::function<void(const std::string& bytes)> read;
    };
    const Form forms[] = {
        {"bytes", nullptr, [](const std::string& bytes) { Options o; UE::DeserializeFromBytes(o, bytes); }},
        {"bytes into a shared object", nullptr,
         [](const std::string& bytes) { auto o = std::make_shared<Options>(); UE::DeserializeFromBytes(o, bytes); }},
        {"text", nullptr, [](const std::string& bytes) { UE::DeserializeToObject<Options>(velmora::Base64::Encode(bytes)); }},
        {"preference field", "Options.scores", [](const std::string&) { UE::DeserializeFromPlayerPrefs(Sample(), "Options"); }},
        {"preference whole object", "Vault",
         [](const std::string&) { UE::DeserializeFromPlayerPrefs(std::make_shared<Vault>(), "Vault"); }},
    };
    struct Case {
        const char* type;
        const char* message;
    };
    // For a compound name the message gives both the part at fault and the whole name, as in
    // 'Nope' in 'Nope[]'. The check looks for this text anywhere in the error, so a form may add
    // words around it.
    const Case cases[] = {
        {"Nope", "unknown type 'Nope'"},
        {"Placed", "type Placed is not serializable"},
        {"Void", "type Void is not serializable"},
        {"Nope[]", "unknown type 'Nope' in 'Nope[]'"},
        {"Dictionary<String,List<Placed>>", "type Placed is not serializable in 'Dictionary<String,List<Placed>>'"},
    };
    for (const Form& form : forms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form.name) + ", " + c.type);
            const std::string bytes = RootNamed(c.type);
            const std::string text = velmora::Base64::Encode(bytes);
            // The entry must be in place before the read, since the preference forms take their
            // data from it.
            if (form.key) Preferences::SetString(form.key, text);
            try {
                form.read(bytes);
                ADD_FAILURE() << "read without an error";
            } catch (const velmora::SerializationError& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            } catch (const std::exception& e) {
                // Any other standard exception is reported as a failure here instead of ending the
                // test, so the remaining combinations still run.
                ADD_FAILURE() << "not the serializer's error: " << e.what();
            }
            if (form.key) {
                EXPECT_EQ(Preferences::GetString(form.key), text) << "the stored entry is kept";
            }
        }
    }
    // A root of another serialisable type is no error: the text form gives empty.
    EXPECT_EQ(UE::DeserializeToObject<Options>(UE::SerializeToString(std::vector<int>{1, 2})).volume, 0);
    EXPECT_EQ(UE::DeserializeToObject<std::shared_ptr<Options>>(UE::SerializeToString(std::vector<int>{1})), nullptr);
}

}  // namespace
