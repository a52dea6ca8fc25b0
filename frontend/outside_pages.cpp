#include "frontend/outside_pages.h"

#include <filesystem>
#include <string>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/core/scene_file.h"
#include "engine/os/browser.h"

namespace cricket {

namespace {

// A relative path that stays inside the resources folder.
bool StaysInside(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Characters that reorder the text around them (embeddings, overrides, isolates and the
// direction marks): shown as they are, they make a log line read other than it is written.
bool IsBidirectionalControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

// The address as a refusal shows it, cut short after 200 bytes: control characters as
// \xHH, bidirectional controls as \uHHHH, everything else as it is.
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
        const size_t length = engine::Utf8SequenceLength(address, at);
        if (length > 1) {
            const char32_t c = engine::DecodeUtf8(address.substr(at, length)).front();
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

std::optional<std::string> OutsidePages::Address(std::string_view key, std::string_view file) {
    const std::filesystem::path rel = std::filesystem::path("resources") / std::filesystem::path(file);
    const std::string label = rel.generic_string();
    const std::string notOpened = "; page \"" + std::string(key) + "\" not opened";
    if (!StaysInside(std::filesystem::path(file))) {
        engine::Log::Error("OutsidePages: \"" + std::string(file) + "\" is not a file below the resources folder" +
                           notOpened);
        return std::nullopt;
    }
    const auto text = engine::files::ReadFile(engine::SceneFile::AssetRoot() / rel);
    if (!text) {
        engine::Log::Error("OutsidePages: " + label + " cannot be read" + notOpened);
        return std::nullopt;
    }
    // Parse logs its own error, naming the file, line and column.
    const auto doc = engine::SceneFile::Parse(*text, label);
    if (!doc) {
        engine::Log::Error("OutsidePages: " + label + " is not valid JSON" + notOpened);
        return std::nullopt;
    }
    if (!doc->is_object()) {
        engine::Log::Error("OutsidePages: " + label + " is not a JSON object" + notOpened);
        return std::nullopt;
    }
    const auto it = doc->find(std::string(key));
    if (it == doc->end()) {
        engine::Log::Error("OutsidePages: " + label + " has no key \"" + std::string(key) + "\"" + notOpened);
        return std::nullopt;
    }
    if (!it->is_string()) {
        engine::Log::Error("OutsidePages: " + label + ": \"" + std::string(key) + "\" is not a string" + notOpened);
        return std::nullopt;
    }
    return it->get<std::string>();
}

bool OutsidePages::Open(std::string_view key, std::string_view file) {
    const auto address = Address(key, file);
    if (!address) return false;
    // The addresses come from a file anyone may edit. The browser refuses a bad one too, but
    // its line escapes only ASCII control characters: the refusal is written here, in the
    // same words, with the bidirectional controls escaped as well.
    if (const std::string why = engine::Browser::Check(*address); !why.empty()) {
        engine::Log::Error("Browser: refused to open \"" + Printable(*address) + "\": " + why);
        return false;
    }
    return engine::Browser::Open(*address);
}

}  // namespace cricket
