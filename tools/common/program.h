#pragma once
// The shared entry of the asset programs: each takes the assets folder as its one argument.

#include <filesystem>
#include <functional>

namespace tools {

// Runs `make` with the assets folder named on the command line (creating it if need be);
// prints usage or the error and returns a non-zero exit code on failure.
int RunProgram(int argc, char** argv, const std::function<void(const std::filesystem::path&)>& make);

// Makes sure the folder exists; throws std::runtime_error naming it otherwise.
void EnsureFolder(const std::filesystem::path& folder);

}  // namespace tools
