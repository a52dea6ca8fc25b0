/*
 * Lets a program hand over its work as a callback and get back an exit code: 2 for wrong
 * arguments, 1 for a standard exception, 0 otherwise.
 */
#include "tools/common/program.h"

#include <exception>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace tools {

void EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder is no error; the second test refuses a path that turns out to be
    // something else.
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("cannot create the folder " + folder.string() + ": " + error.message());
    }
}

int RunProgram(int argc, char** argv, const std::function<void(const std::filesystem::path&)>& make) {
    const char* name = argc > 0 ? argv[0] : "program";
    if (argc != 2) {
        std::cerr << "usage: " << name << " ASSETS_FOLDER\n";
        return 2;
    }
    try {
        make(std::filesystem::path(argv[1]));
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tools
