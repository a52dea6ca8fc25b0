/*
 * Formats floats and cuts, searches and respaces text, returning new values and keeping no state
 * between calls. Positions and lengths count bytes, and the case tests know only the ASCII
 * letters.
 */
#include "core/extensions/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/errors.h"

namespace velmora::UtilityExtensions {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Both slash styles separate folders on every platform. A path that ends in a separator gives its
// own length, still a valid start for substr, so the file name comes out empty.
size_t FileNameStart(std::string_view path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Also catches negative zero, which would otherwise print as "-0".
    if (value == 0.0f) return "0";
    char buffer[32];
    // Through double: the float's exact value, rounded once to 7 significant digits.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    // Gives exponents a capital letter, as in "1E+10".
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

std::string Without(std::string_view s, std::string_view remThis) {
    std::string out(s);
    // Removes the first occurrence only; an empty remThis is found at 0 and erases nothing.
    if (auto at = out.find(remThis); at != std::string::npos) out.erase(at, remThis.size());
    return out;
}

std::string SubstringFromTo(std::string_view str, int from, int to) {
    const auto length = static_cast<long long>(str.size());
    // The end is inclusive: 1 to 3 of "hello" gives "ell". An end one below the start is allowed
    // and gives an empty string, even with the start at the string's length.
    if (from < 0 || from > length || to < from - 1 || to >= length)
        throw engine::IndexOutOfRange("SubstringFromTo: characters " + std::to_string(from) + " to " +
                                      std::to_string(to) + " do not lie inside a string of length " +
                                      std::to_string(length));
    return std::string(str.substr(static_cast<size_t>(from), static_cast<size_t>(to - from + 1)));
}

int IndexOfEnd(std::string_view str, std::string_view find) {
    // Answers the position just past the first match: "=" in "key=value" gives 4.
    const size_t at = str.find(find);
    return at == std::string_view::npos ? -1 : static_cast<int>(at + find.size());
}

std::string AsAcronym(std::string_view text) {
    std::string out;
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), IsUpper);
    return out;
}

std::string AsSpacedCamelCase(std::string_view text) {
    if (text.empty()) return {};
    std::string out(1, ToUpper(text[0]));
    for (size_t i = 1; i < text.size(); ++i) {
        // Checking the preceding input character avoids doubling a space. Each capital in a run is
        // split off, so "myHTTPPort" becomes "My H T T P Port".
        if (IsUpper(text[i]) && text[i - 1] != ' ') out += ' ';
        out += text[i];
    }
    return out;
}

std::string GetFileNameAndExtensionOnly(std::string_view str) { return std::string(str.substr(FileNameStart(str))); }

std::string GetFileNameOnly(std::string_view str) {
    std::string_view name = str.substr(FileNameStart(str));
    // Only the last dot of the name counts: "a.b/c.tar.gz" gives "c.tar". Without a dot the search
    // answers npos and substr keeps the whole name, while ".config" gives an empty string.
    return std::string(name.substr(0, name.find_last_of('.')));
}

}  // namespace velmora::UtilityExtensions
