// The swing bindings file from untrusted bytes: reading must never crash, and a file it
// takes binds only real keys and reads back the same once written as the Controls page
// writes it; a refused file always says which file.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"
#include "game/batting_controls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto bindings = cricket::BattingControls::ParseBindings(text, "fuzz.json", &error);
    if (!bindings) {
        if (error.rfind("fuzz.json: ", 0) != 0) __builtin_trap();
        return 0;
    }
    for (const auto* keys : {&bindings->swingLeft, &bindings->swingRight})
        for (engine::KeyCode key : *keys)
            if (key == engine::KeyCode::None || engine::NameOf(key).empty()) __builtin_trap();
    const std::string written = cricket::BattingControls::FormatBindings(*bindings);
    if (cricket::BattingControls::ParseBindings(written, "written.json") != bindings) __builtin_trap();
    return 0;
}
