// An input timeline from untrusted bytes: reading must never crash, and a refused file
// leaves the source empty, its recording settings included.

#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "engine/input/scripted_input_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::AddSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
    engine::ScriptedInputSource source;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool loaded = source.LoadText(text, "fuzz.json");
    // A refused file keeps nothing, not even a recording's settings.
    if (!loaded && (source.EntryCount() != 0 || source.Settings() != engine::TimelineSettings{})) __builtin_trap();
    if (loaded && source.Settings().scene && (*source.Settings().scene < 0 || *source.Settings().scene > 9999))
        __builtin_trap();
    return 0;
}
