#include "game/one_button_batting.h"

#include <climits>
#include <string>

#include "engine/base/log.h"
#include "engine/os/preferences.h"

namespace cricket {

bool OneButtonBatting::Read() {
    using engine::Preferences;
    if (!Preferences::HasKey(kKey)) return false;
    const int32_t value = Preferences::GetInt(kKey, INT32_MIN);
    if (value == 0 || value == 1) return value == 1;
    // A default that comes back under both sentinels means the entry is of another kind.
    const bool isInt = value != INT32_MIN || Preferences::GetInt(kKey, INT32_MAX) != INT32_MAX;
    const std::string what = isInt ? "holds " + std::to_string(value) : "is not an int";
    engine::Log::Warning(std::string("One-button batting: the stored ") + kKey + " " + what +
                         " (it should be 0 or 1); one-button batting is off");
    return false;
}

}  // namespace cricket
