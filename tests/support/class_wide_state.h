#pragma once
// The class-wide state a fresh program starts with, put back before and after every test of
// every test executable, so that tests pass in any order (--gtest_shuffle): the screen's
// size and density, the language override, the type registry and the data folder override
// (the engine's core, in every executable), and whatever the upper layers an executable
// links add (the advert stand-ins, the global text scale, the loaded assets, the profiler's
// clock).
//
// class_wide_state.cpp is built into each test executable; it installs a GoogleTest
// listener that calls ClassWideState::Reset around each test.

#include <functional>

namespace engine::testing {

class ClassWideState {
public:
    // Puts every class-wide state this executable links back as a fresh program has it.
    static void Reset();
    // Adds a reset of an upper layer's state; called from a static initialiser of the
    // support file of that layer. Answers true, for the initialiser.
    static bool Add(std::function<void()> reset);
};

}  // namespace engine::testing
