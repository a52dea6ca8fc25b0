#pragma once
// String helpers. Strings are UTF-8; indices and lengths count bytes, and letter tests
// (upper case, acronyms) know the ASCII letters only.

#include <string>
#include <string_view>

namespace velmora::UtilityExtensions {

// The one text form of a float in messages and summaries: the shortest text of the value
// rounded to 7 significant digits, in scientific form ("1E+07", "1E-05") when the exponent is
// below -4 or above 6: 1.5, 0.1, -2, 1234567, 1.234568E+07. "NaN", "Infinity", "-Infinity";
// negative zero is "0".
std::string FormatFloat(float value);

// `s` with the first occurrence of `remThis` removed; `s` itself when there is none.
std::string Without(std::string_view s, std::string_view remThis);
inline std::string Without(const char* s, std::string_view remThis) { return Without(std::string_view(s), remThis); }
inline std::string Without(const std::string& s, std::string_view remThis) { return Without(std::string_view(s), remThis); }

// The characters from index `from` to index `to`, both included ("abcdef", 1, 3 gives "bcd");
// empty when to is from - 1. IndexOutOfRange when the range does not lie inside `str`.
std::string SubstringFromTo(std::string_view str, int from, int to);

// The index just after the first occurrence of `find` in `str`; -1 when there is none (0 for an
// empty `find`).
int IndexOfEnd(std::string_view str, std::string_view find);

// The upper-case letters of `text` in order: "HitData" gives "HD".
std::string AsAcronym(std::string_view text);

// The first character upper-cased and a space before every upper-case letter that does not
// follow a space: "hitWicketAtTime" gives "Hit Wicket At Time", "ABC" gives "A B C".
std::string AsSpacedCamelCase(std::string_view text);

// Everything after the last '/' or '\\'; the whole path when it has neither.
std::string GetFileNameAndExtensionOnly(std::string_view str);
// The file name without its extension: the characters between the last '/' or '\\' and the
// last '.' ("a/b/track.dat" gives "track"). A name without a '.' is returned whole.
std::string GetFileNameOnly(std::string_view str);

}  // namespace velmora::UtilityExtensions
