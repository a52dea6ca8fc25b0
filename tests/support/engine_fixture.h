#pragma once
// The headless engine fixture: a fresh type registry, a world on a manual clock with
// a fixed seed, a private data folder, and a capture of the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/base/log.h"
#include "engine/core/world.h"

namespace engine::testing {

// The engine modules a test executable stands on, made ready around each engine test:
// SetUp registers their types and connects them, TearDown forgets what they cached.
// Each test executable defines these once: the engine's module tests in their own
// folder (modules_under_test.cpp), everything above the engine through the whole
// engine's (support/whole_engine.cpp).
struct ModulesUnderTest {
    static void SetUp();
    static void TearDown();
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Registers the test's own types; called after the engine's, before the world exists.
    virtual void RegisterTypes() {}

    World& world() { return *world_; }
    // Advances the manual clock frame by frame.
    void StepFrames(int frames, float delta = kFrame);
    // Runs whole frames of `delta` until at least `seconds` of real time have passed.
    void StepSeconds(float seconds, float delta = kFrame);
    // A folder of the test's own, removed afterwards.
    const std::filesystem::path& TempDir() const { return tempDir_; }
    // Writes a file below TempDir() and answers its path.
    std::filesystem::path WriteFile(const std::string& name, const std::string& text);

    LogCapture log;

private:
    std::unique_ptr<World> world_;
    std::filesystem::path tempDir_;
};

}  // namespace engine::testing
