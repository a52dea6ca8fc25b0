#pragma once
// String helpers. Strings are UTF-8.

#include <string>
#include <string_view>

namespace velmora::UtilityExtensions {

// `s` with the first occurrence of `remThis` removed; `s` itself when there is none.
std::string Without(std::string_view s, std::string_view remThis);
inline std::string Without(const char* s, std::string_view remThis) { return Without(std::string_view(s), remThis); }
inline std::string Without(const std::string& s, std::string_view remThis) { return Without(std::string_view(s), remThis); }

}  // namespace velmora::UtilityExtensions
