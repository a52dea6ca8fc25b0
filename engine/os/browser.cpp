#include "engine/os/browser.h"

#include <SDL.h>

#include <cctype>

#include "engine/base/log.h"
#include "engine/base/utf8.h"

namespace engine {

namespace {

constexpr size_t kMaxAddress = 2048;

Browser::Launcher& CurrentLauncher() {
    static Browser::Launcher launcher;
    return launcher;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Characters that reorder the text around them (embeddings, overrides, isolates and the
// direction marks): shown as they are, they make a log line read other than it is written.
bool IsBidirectionalControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

// The address as a refusal shows it in a log line, cut short after 200 bytes: control
// characters as \xHH, bidirectional controls as \uHHHH, everything else as it is.
std::string Printable(std::string_view address) {
    constexpr size_t kShown = 200;
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    size_t at = 0;
    while (at < address.size() && at < kShown) {
        const auto byte = static_cast<unsigned char>(address[at]);
        if (byte < 0x20 || byte == 0x7f) {
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
            ++at;
            continue;
        }
        const size_t length = Utf8SequenceLength(address, at);
        if (length > 1) {
            const char32_t c = DecodeUtf8(address.substr(at, length)).front();
            if (IsBidirectionalControl(c)) {
                out += {'\\', 'u', kHex[(c >> 12) & 15], kHex[(c >> 8) & 15], kHex[(c >> 4) & 15], kHex[c & 15]};
                at += length;
                continue;
            }
        }
        const size_t step = length > 0 ? length : 1;
        out += address.substr(at, step);
        at += step;
    }
    if (at < address.size()) out += "...";
    return out;
}

}  // namespace

std::string Browser::Check(std::string_view address) {
    if (address.empty()) return "the address is empty";
    if (address.size() > kMaxAddress) return "the address is longer than 2048 characters";
    size_t rest = 0;
    if (StartsWithNoCase(address, "https://"))
        rest = 8;
    else if (StartsWithNoCase(address, "http://"))
        rest = 7;
    else
        return "only http and https addresses are opened";
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return "the address holds a space, a control or a non-ASCII character";
        if (c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`')
            return std::string("the address holds the character ") + c;
    }
    // The host: up to the first '/', '?' or '#', without a user part, not empty.
    const std::string_view tail = address.substr(rest);
    const std::string_view host = tail.substr(0, tail.find_first_of("/?#"));
    if (host.empty()) return "the address has no host";
    if (host.find('@') != std::string_view::npos) return "the address carries a user name";
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' ||
              c == ']'))
            return "the host holds the character " + std::string(1, c);
    return {};
}

bool Browser::Open(std::string_view address) {
    const std::string why = Check(address);
    if (!why.empty()) {
        Log::Error("Browser: refused to open \"" + Printable(address) + "\": " + why);
        return false;
    }
    const std::string checked(address);
    const Launcher& launcher = CurrentLauncher();
    if (!launcher) {
        Log::Info("Browser: " + checked + " (not opened: no window)");
        return true;
    }
    if (!launcher(checked)) {
        Log::Error("Browser: could not open " + checked);
        return false;
    }
    Log::Info("Browser: opened " + checked);
    return true;
}

void Browser::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

Browser::Launcher Browser::DesktopLauncher() {
    // SDL starts the desktop's opener (xdg-open on Linux) with fork and exec, no shell.
    return [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; };
}

}  // namespace engine
