/*
 * Keeps typed settings in one in-memory map and mirrors it to a JSON file. The public methods lock
 * the shared Store's mutex and, except for Reload, reach it through Loaded(), which reads the file
 * on first use or after the data folder override changed. A change updates the map and then
 * Persist rewrites the whole file. Load leaves a usable store whatever it finds: an unusable file
 * is moved aside, and if that fails, saving stays blocked until the next Load.
 */
#include "engine/os/preferences.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/os/data_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;  // writes "version" before "entries"
using Value = std::variant<std::int32_t, float, std::string>;

// Load sets aside a file with any other number, so raising this without a conversion makes
// existing files start empty.
constexpr int kFormatVersion = 1;

struct Store {
    // Guards the other fields; Load, Loaded and Persist expect the caller to hold it. It is
    // recursive, so a thread that holds it can lock it again.
    std::recursive_mutex mutex;
    bool loaded = false;
    std::uint64_t revision = 0;
    fs::path file;
    // The sorted order makes equal contents give equal file text, and std::less<> lets find take a
    // string_view without building a string.
    std::map<std::string, Value, std::less<>> entries;
    // Set when a damaged file could not be moved aside: saving would destroy it, so saving fails.
    std::string blocked;
};

Store& Shared() {
    static Store store;
    return store;
}

// A key as it appears in the file: quoted and escaped.
std::string Quoted(std::string_view key) {
    // By default dump throws on invalid UTF-8; the replace handler writes a substitute character,
    // so building a log message does not fail on it.
    return Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// "line L, column C" of the byte a parse error reports (1-based, as the parser counts).
std::string Position(std::string_view text, std::size_t byte) {
    std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The JSON number for a finite float: its shortest decimal when that reads back exactly.
double FloatToJsonNumber(float value) {
    char buffer[64];
    // Widening 0.1f directly would put 0.10000000149011612 in the file; going through its shortest
    // text "0.1" gives the double 0.1, which casts back to the same float.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double decimal = 0;
    auto read = std::from_chars(buffer, written.ptr, decimal);
    // The range is tested before the cast, which is undefined for a double beyond float's range.
    // The largest float takes this way out: its shortest text, 3.4028235e+38, lies slightly above
    // it. Plain widening is exact, so the fallback loses nothing.
    if (written.ec != std::errc() || read.ec != std::errc() ||
        std::fabs(decimal) > std::numeric_limits<float>::max() || static_cast<float>(decimal) != value)
        return static_cast<double>(value);
    return decimal;
}

OrderedJson ValueToJson(const Value& value) {
    if (auto* i = std::get_if<std::int32_t>(&value)) return OrderedJson{{"int", *i}};
    if (auto* s = std::get_if<std::string>(&value)) return OrderedJson{{"string", *s}};
    float f = std::get<float>(value);
    // JSON has no numbers for NaN and the infinities, and the library would write null for them,
    // so they are stored as strings.
    if (std::isnan(f)) return OrderedJson{{"float", "nan"}};
    if (std::isinf(f)) return OrderedJson{{"float", f > 0 ? "inf" : "-inf"}};
    return OrderedJson{{"float", FloatToJsonNumber(f)}};
}

// The value an entry of the file holds, or the reason it has a wrong shape.
std::variant<Value, std::string> ValueFromJson(const Json& entry) {
    // Exactly one member also makes begin() below valid and the kind unambiguous.
    if (!entry.is_object() || entry.size() != 1)
        return std::string("expected an object with one member, \"int\", \"float\" or \"string\"");
    const auto member = entry.begin();
    const std::string& kind = member.key();
    const Json& value = member.value();
    if (kind == "int") {
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        // The unsigned case comes first because is_number_integer is true for it as well:
        // 18446744073709551615 read as int64 would turn into -1 and pass the range test.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax))
                return Value(static_cast<std::int32_t>(value.get<std::uint64_t>()));
        } else if (value.is_number_integer()) {
            auto n = value.get<std::int64_t>();
            if (n >= kMin && n <= kMax) return Value(static_cast<std::int32_t>(n));
        }
        // Numbers out of range end here, and so does 3.0, which the parser keeps as a
        // floating-point number.
        return std::string("\"int\" is not a 32-bit integer");
    }
    if (kind == "float") {
        if (value.is_number()) {
            // Whole numbers are accepted too: {"float": 3} gives 3.0f.
            double d = value.get<double>();
            constexpr double kMax = std::numeric_limits<float>::max();
            // Decimals a little past the largest float (its shortest text is one) still round to it.
            constexpr double kRoundsToMax = kMax + 0x1p103;
            if (std::fabs(d) <= kMax) return Value(static_cast<float>(d));
            // Clamped rather than cast, since the cast is undefined past kMax: 3.4028235e38
            // becomes the largest float, and copysign keeps the sign.
            if (std::fabs(d) < kRoundsToMax) return Value(static_cast<float>(std::copysign(kMax, d)));
            return std::string("\"float\" is beyond the 32-bit range");
        }
        if (value == "inf") return Value(std::numeric_limits<float>::infinity());
        if (value == "-inf") return Value(-std::numeric_limits<float>::infinity());
        if (value == "nan") return Value(std::numeric_limits<float>::quiet_NaN());
        return std::string("\"float\" is not a number");
    }
    if (kind == "string") {
        // The explicit Value matters: a bare std::string would select the result's other
        // alternative and be taken for an error reason.
        if (value.is_string()) return Value(value.get<std::string>());
        return std::string("\"string\" is not a string");
    }
    return "unknown kind " + Quoted(kind);
}

// Moves the unusable file aside under a free .damaged name and logs why.
void SetAside(Store& store, const std::string& problem) {
    const std::string file = store.file.string();
    std::string reason;
    if (std::optional<fs::path> aside = files::MoveAside(store.file, &reason)) {
        Log::Error("Preferences file " + file + " " + problem + "; it was kept as " + aside->string() +
                   " and the store starts empty");
        return;
    }
    // Persist refuses to write while this is set; the next Load clears it and tries again.
    store.blocked = "the unusable file " + file + " could not be moved aside (" + reason + ")";
    Log::Error("Preferences file " + file + " " + problem + "; it could not be moved aside (" + reason +
               "), so it stays in place, the store starts empty and changes will not be saved");
}

void SetAsideDamaged(Store& store, const std::string& what, const std::string& where) {
    SetAside(store, "is damaged (" + what + ", at " + where + ")");
}

// Deletes the temporary files that writes interrupted by a kill left beside the store (only those
// of its own file, of processes no longer running: see files::RemoveStaleTemporaries).
void RemoveStaleTemporaries(const Store& store) {
    // A temporary file that cannot be removed only causes a warning; loading goes on.
    std::vector<std::string> failures;
    const auto removed = files::RemoveStaleTemporaries(store.file, &failures);
    if (!removed.empty())
        Log::Info("Preferences: removed " + std::to_string(removed.size()) + " temporary file" +
                  (removed.size() == 1 ? "" : "s") + " left by interrupted writes beside " + store.file.string());
    for (const std::string& failure : failures)
        Log::Warning("Preferences: could not remove a temporary file left by an interrupted write: " + failure);
}

void Load(Store& store) {
    // Set before anything can go wrong, so a file that cannot be used is not read again on each
    // access.
    store.loaded = true;
    // Taken before the path: if the override changes between the two calls, the stored revision is
    // out of date and the next access loads again.
    store.revision = DataFolder::OverrideRevision();
    store.file = DataFolder::Path() / "preferences.json";
    store.entries.clear();
    store.blocked.clear();

    RemoveStaleTemporaries(store);
    std::error_code ec;
    // No file is the normal first run and is not logged. symlink_status does not follow links, so
    // a dangling link counts as present and goes on to ReadFile.
    if (!fs::exists(fs::symlink_status(store.file, ec))) return;
    // A FIFO, a folder or a device in the file's place is refused without being opened (a FIFO
    // would wait for a writer) and moved aside like a damaged file.
    std::string error;
    std::optional<std::string> bytes = files::ReadFile(store.file, &error);
    if (!bytes) {
        SetAside(store, "cannot be read: " + error);
        return;
    }

    Json doc;
    try {
        doc = Json::parse(*bytes);
    } catch (const Json::parse_error& e) {
        SetAsideDamaged(store, "not valid JSON", Position(*bytes, e.byte));
        return;
    } catch (const Json::exception& e) {
        // A number too large for any type ("1e999") is refused by the parser too.
        std::string what = e.what();
        // The library's messages begin with an identifier in square brackets; only the text after
        // it is logged.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        SetAsideDamaged(store, what, "a value");
        return;
    }
    // Nothing enters the map until all these checks have passed, so each early return leaves the
    // store empty.
    if (!doc.is_object()) return SetAsideDamaged(store, "expected an object", "the top level");
    auto version = doc.find("version");
    if (version == doc.end()) return SetAsideDamaged(store, "\"version\" is missing", "the top level");
    // 1.0 is refused here, as it parses as a floating-point number; the comparison below would
    // find it equal to 1.
    if (!version->is_number_integer()) return SetAsideDamaged(store, "\"version\" is not an integer", "/version");
    if (*version != kFormatVersion)
        return SetAsideDamaged(store, "unsupported version " + version->dump(), "/version");
    auto entries = doc.find("entries");
    if (entries == doc.end()) return SetAsideDamaged(store, "\"entries\" is missing", "the top level");
    if (!entries->is_object()) return SetAsideDamaged(store, "\"entries\" is not an object", "/entries");

    for (const auto& [key, entry] : entries->items()) {
        auto value = ValueFromJson(entry);
        // A std::string directly in the result is the reason for a refusal; a stored string sits
        // inside Value, so the two are not confused.
        if (auto* why = std::get_if<std::string>(&value)) {
            Log::Warning("Preferences file " + store.file.string() + ": entry " + Quoted(key) + " is skipped (" +
                         *why + ")");
            // The skipped entry is not kept in memory, so the next successful save writes the file
            // without it.
            continue;
        }
        store.entries.insert_or_assign(key, std::get<Value>(std::move(value)));
    }
}

Store& Loaded() {
    Store& store = Shared();
    // A changed override replaces the whole store with the other folder's contents; no values are
    // carried over.
    if (!store.loaded || store.revision != DataFolder::OverrideRevision()) Load(store);
    return store;
}

bool Persist(Store& store) {
    if (!store.blocked.empty()) {
        Log::Error("Preferences could not be saved: " + store.blocked);
        return false;
    }
    // Made an object explicitly, so that an empty store writes {} and not null, which Load would
    // set aside as damaged.
    OrderedJson entries = OrderedJson::object();
    for (const auto& [key, value] : store.entries) entries[key] = ValueToJson(value);
    OrderedJson doc = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
    std::string text = doc.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
    std::string error;
    // A failure leaves the map as it is, and since the whole map is written each time, the next
    // successful save includes the values this one missed.
    if (!files::WriteFileAtomically(store.file, text, &error)) {
        Log::Error("Preferences could not be saved: " + error);
        return false;
    }
    return true;
}

// False, with an error naming the operation, when the key or the text is not UTF-8.
bool CheckUtf8(std::string_view operation, std::string_view key, std::string_view value = {}) {
    // The optional is tested for presence, so an invalid byte at offset 0 is caught too.
    if (auto at = FirstInvalidUtf8(key)) {
        Log::Error("Preferences." + std::string(operation) + ": the key is not valid UTF-8 (at byte " +
                   std::to_string(*at) + "); nothing was stored");
        return false;
    }
    if (auto at = FirstInvalidUtf8(value)) {
        Log::Error("Preferences." + std::string(operation) + ": the value for key " + Quoted(key) +
                   " is not valid UTF-8 (at byte " + std::to_string(*at) + "); nothing was stored");
        return false;
    }
    return true;
}

// Writes the file on each accepted call, even for an unchanged value. Persist's result is dropped
// here: it has logged the failure, and the value stays in memory.
void Set(std::string_view operation, std::string_view key, Value value) {
    if (!CheckUtf8(operation, key)) return;
    std::lock_guard lock(Shared().mutex);
    Store& store = Loaded();
    store.entries.insert_or_assign(std::string(key), std::move(value));
    Persist(store);
}

// T must be exactly one of Value's alternatives, and kinds are not converted: an int 3 read as a
// float answers def. The result is a copy, so it stays valid after the lock is released.
template <typename T>
T Get(std::string_view key, T def) {
    std::lock_guard lock(Shared().mutex);
    Store& store = Loaded();
    auto found = store.entries.find(key);
    if (found == store.entries.end()) return def;
    if (auto* value = std::get_if<T>(&found->second)) return *value;
    return def;
}

}  // namespace

void Preferences::SetInt(std::string_view key, std::int32_t value) { Set("SetInt", key, value); }

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t def) { return Get(key, def); }

void Preferences::SetFloat(std::string_view key, float value) { Set("SetFloat", key, value); }

float Preferences::GetFloat(std::string_view key, float def) { return Get(key, def); }

void Preferences::SetString(std::string_view key, std::string_view value) {
    // Set checks only the key, so the text is checked here, before the store is touched; a refused
    // text leaves the old value in place.
    if (!CheckUtf8("SetString", key, value)) return;
    Set("SetString", key, std::string(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view def) {
    // The default becomes a std::string so that T names the alternative Value holds.
    return Get(key, std::string(def));
}

bool Preferences::HasKey(std::string_view key) {
    std::lock_guard lock(Shared().mutex);
    Store& store = Loaded();
    return store.entries.find(key) != store.entries.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(Shared().mutex);
    Store& store = Loaded();
    auto found = store.entries.find(key);
    if (found == store.entries.end()) return;
    store.entries.erase(found);
    Persist(store);
}

void Preferences::DeleteAll() {
    std::lock_guard lock(Shared().mutex);
    // Loading comes first even though the entries are dropped, because it sets the file path and
    // the blocked state that Persist needs.
    Store& store = Loaded();
    store.entries.clear();
    Persist(store);
}

bool Preferences::Save() {
    std::lock_guard lock(Shared().mutex);
    // On a store not read yet, Loaded() reads the file first, so the save does not replace it with
    // an empty one.
    return Persist(Loaded());
}

void Preferences::Reload() {
    std::lock_guard lock(Shared().mutex);
    // Calls Load directly, since Loaded() would keep a store that is already current. Values whose
    // write had failed are lost.
    Load(Shared());
}

}  // namespace engine
