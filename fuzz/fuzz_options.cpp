// The stored options from an untrusted preferences file: reading must never crash, and every
// option read is within its range whatever the file holds.

#include <cstdint>

#include "fuzz/preferences_file.h"
#include "game/game_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::LoadPreferencesFile("options", data, size);
    const cricket::GameOptions o = cricket::GameOptions::Read();
    for (std::int32_t volume : {o.musicVolume, o.effectsVolume})
        if (volume < 0 || volume > 100) __builtin_trap();
    return 0;
}
