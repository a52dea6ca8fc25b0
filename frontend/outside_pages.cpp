/*
 * Looks up a web address by key in a JSON file below the resources folder and hands it to the
 * browser. Address checks the path, reads, parses and then looks up the key, stopping at the first
 * failure with an error and nullopt. Open adds only the launch, so nothing is launched without an
 * address.
 */
#include "frontend/outside_pages.h"

#include <filesystem>
#include <string>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/core/scene_file.h"
#include "engine/os/browser.h"

namespace cricket {

namespace {

// A relative path that stays inside the resources folder.
bool StaysInside(const std::filesystem::path& p) {
    // A root name is tested separately because on Windows a path such as C:pages.json has a drive
    // yet is not absolute.
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    // Compares whole path parts, so a..b.json is accepted while menu/../pages.json is refused.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::optional<std::string> OutsidePages::Address(std::string_view key, std::string_view file) {
    const std::filesystem::path rel = std::filesystem::path("resources") / std::filesystem::path(file);
    const std::string label = rel.generic_string();
    const std::string notOpened = "; page \"" + std::string(key) + "\" not opened";
    // Tests the path as given, before anything is read from disk.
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
    // Checked first because get<std::string>() throws on a value of another type.
    if (!it->is_string()) {
        engine::Log::Error("OutsidePages: " + label + ": \"" + std::string(key) + "\" is not a string" + notOpened);
        return std::nullopt;
    }
    return it->get<std::string>();
}

bool OutsidePages::Open(std::string_view key, std::string_view file) {
    const auto address = Address(key, file);
    if (!address) return false;
    // The addresses come from a file anyone may edit; the browser refuses a bad one.
    return engine::Browser::Open(*address);
}

}  // namespace cricket
