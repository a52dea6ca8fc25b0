// Every test executable runs with a home and a data folder of its own, below the system's
// temporary folder, so that no test reads or writes the user's real ones: HOME,
// XDG_DATA_HOME, XDG_CONFIG_HOME and CRICKET_DATA_DIR are set before any test (and any
// program a test starts inherits them); the folder is removed when the executable ends.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class PrivateHome {
public:
    PrivateHome() {
        std::random_device rd;
        root_ = fs::temp_directory_path() /
                ("cricket-home-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        Set("HOME", root_ / "home");
        Set("XDG_DATA_HOME", root_ / "home" / ".local" / "share");
        Set("XDG_CONFIG_HOME", root_ / "home" / ".config");
        Set("CRICKET_DATA_DIR", root_ / "data");
    }
    ~PrivateHome() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    static void Set(const char* name, const fs::path& path) {
        std::error_code ec;
        fs::create_directories(path, ec);
        setenv(name, path.c_str(), 1);
    }
    fs::path root_;
};

const PrivateHome home;

}  // namespace
}  // namespace engine::testing
