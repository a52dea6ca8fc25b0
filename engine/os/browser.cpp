#include "engine/os/browser.h"

#include <SDL.h>

#include <cctype>

#include "engine/base/log.h"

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

// The address as it may be shown in a log line: control characters escaped, cut short.
std::string Printable(std::string_view address) {
    std::string out;
    for (char c : address.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static const char* const kHex = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    if (address.size() > 200) out += "...";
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
