#pragma once
// A path below the system's temporary folder that no other test, nor another run of the
// same tests at the same time (CTest runs them in parallel), uses: the stem, the process
// and the running test's name.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::testing {

inline std::filesystem::path UniqueTempPath(const std::string& stem, const std::string& extension = "") {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = stem + "-" + std::to_string(getpid());
    if (test) name += std::string("-") + test->test_suite_name() + "." + test->name();
    return std::filesystem::temp_directory_path() / (name + extension);
}

}  // namespace engine::testing
