/*
 * Saves a float vector as three named entries and restores it from them; the constructor and
 * GetObjectData must keep using the same names.
 */
#include "core/seri_v3.h"

#include "core/extensions/strings.h"

namespace velmora {

SeriV3::SeriV3(const SerializationInfo& info)
    : v3(info.GetValue<float>("x"), info.GetValue<float>("y"), info.GetValue<float>("z")) {}

void SeriV3::GetObjectData(SerializationInfo& info) const {
    info.AddValue("x", v3.x);
    info.AddValue("y", v3.y);
    info.AddValue("z", v3.z);
}

std::string SeriV3::ToString() const {
    using UtilityExtensions::FormatFloat;
    // FormatFloat rounds to 7 digits, so this text may not restore the exact value.
    return "[x=" + FormatFloat(v3.x) + ", y=" + FormatFloat(v3.y) + ", z=" + FormatFloat(v3.z) + "]";
}

}  // namespace velmora
