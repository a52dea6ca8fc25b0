// An input timeline from untrusted bytes: reading must never crash, and a refused file
// leaves the source empty.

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
    if (!source.LoadText(text, "fuzz.json") && source.EntryCount() != 0) __builtin_trap();
    return 0;
}
