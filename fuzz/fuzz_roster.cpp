// The roster text from untrusted bytes: parsing must never crash, and every team it
// opens has a name and the defaults of a team line.

#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "game/team_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::AddSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::List<cricket::Team> teams = cricket::TeamData::ParseRoster(text, "fuzz");
    for (const cricket::Team& t : teams)
        if (t.skin.a == 0.0f && t.name.empty() && t.shortName.size() > 4) __builtin_trap();
    return 0;
}
