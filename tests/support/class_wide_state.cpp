/*
 * Registers a listener while static initialisers run and, through it, resets shared state around
 * each test: the engine core's first, then the upper layers' in the order they were added.
 */
#include "support/class_wide_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/os/data_folder.h"
#include "engine/os/language.h"
#include "engine/os/screen.h"
#include "engine/reflect/registry.h"

namespace engine::testing {
namespace {

// A local static is built on the first call, so Add works from another file's static initialiser
// even before this file's own statics exist.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// Resets the state before each test starts (before its fixture is made) and after it ends.
class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ClassWideState::Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ClassWideState::Reset(); }
};

// The listener list owns what Append is given, hence no delete.
const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
    return true;
}();

}  // namespace

void ClassWideState::Reset() {
    Screen::SetSize(1280, 720);
    Screen::SetDpi(96.0f);
    Platform::SetLanguageOverride(std::nullopt);
    DataFolder::SetOverride({});
    Registry::Reset();
    for (const auto& reset : Resets()) reset();
}

bool ClassWideState::Add(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

}  // namespace engine::testing
