#pragma once
// The persistent key-value store of small settings (volume, last team, best score).
//
// Each key (any UTF-8 string) holds one value of one kind, int, float or string; setting another
// kind replaces it, and a Get of another kind than stored answers the given default.
//
// The store lives in DataFolder::Path() / "preferences.json". It is read on first use (and again
// after the data folder override changes) and written atomically on every change. The file:
//
//   {"version": 1,
//    "entries": {"audio1": {"string": "off"}, "n": {"int": 3}, "f": {"float": 0.5}}}
//
// "int" holds a JSON integer in the int32 range; "float" a JSON number written with enough
// digits to give back the exact 32-bit value, or one of the strings "inf", "-inf", "nan";
// "string" a JSON string. Unknown top-level members are ignored.
//
// A file that is not JSON or not of this shape is renamed aside to preferences.json.damaged
// (.damaged.1, .damaged.2, ... when that exists) with an error on the log, and the store starts
// empty; so is anything in its place that is not a regular file (a FIFO, a folder, a device), refused
// without being opened. An entry of a wrong shape in a good file is skipped with a warning naming its key.
// Each read first removes the temporary files "preferences.json.<pid>-<n>.tmp" that writes killed midway
// left behind, those of processes no longer running, with an information line.
// A failed write is logged and the values stay in memory, so the game goes on.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    // Stores an int under `key` and writes the store.
    static void SetInt(std::string_view key, std::int32_t value);
    // The int under `key`, or `def` when the key is missing or holds another kind.
    static std::int32_t GetInt(std::string_view key, std::int32_t def = 0);

    // Stores a float under `key` (kept bit-exact, NaN payloads aside) and writes the store.
    static void SetFloat(std::string_view key, float value);
    // The float under `key`, or `def` when the key is missing or holds another kind.
    static float GetFloat(std::string_view key, float def = 0);

    // Stores a UTF-8 string under `key` and writes the store; invalid UTF-8 is refused with an error.
    static void SetString(std::string_view key, std::string_view value);
    // The string under `key`, or `def` when the key is missing or holds another kind.
    static std::string GetString(std::string_view key, std::string_view def = "");

    // True when `key` holds a value of any kind.
    static bool HasKey(std::string_view key);
    // Removes `key` (writing the store when it was there).
    static void DeleteKey(std::string_view key);
    // Removes every key and writes the empty store.
    static void DeleteAll();

    // Writes the store now; false (with an error on the log) when it could not be written.
    static bool Save();
    // Forgets the in-memory values and reads the file again, as a restart of the program does.
    static void Reload();
};

}  // namespace engine
