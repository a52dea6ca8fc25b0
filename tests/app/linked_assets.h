#pragma once
// An assets folder of a test's own: the shipped assets, their top entries linked and
// resources/ copied (links leading out of resources/ are refused), with one file of
// resources/ replaced by the test's text. A whole run (--assets) then reads the test's
// file where it would read the shipped one, and the shipped assets stay as they are.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_path.h"

namespace cricket::testing {

class LinkedAssets {
public:
    // `name` below resources/ holds `text` instead of the shipped file.
    LinkedAssets(const std::string& name, const std::string& text) {
        namespace fs = std::filesystem;
        const fs::path shipped = CRICKET_ASSETS_FOR_TESTS;
        fs::remove_all(root_);
        fs::create_directories(root_ / "resources");
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "resources") fs::create_symlink(entry.path(), root_ / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "resources"))
            if (entry.path().filename() != name)
                fs::copy(entry.path(), root_ / "resources" / entry.path().filename(), fs::copy_options::recursive);
        std::ofstream(root_ / "resources" / name, std::ios::binary) << text;
    }
    ~LinkedAssets() { std::filesystem::remove_all(root_); }
    LinkedAssets(const LinkedAssets&) = delete;
    LinkedAssets& operator=(const LinkedAssets&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Resource(const std::string& name) const { return root_ / "resources" / name; }

private:
    std::filesystem::path root_ = engine::testing::UniqueTempPath("cricket-linked-assets");
};

}  // namespace cricket::testing
