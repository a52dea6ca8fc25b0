/*
 * Gives each test a temporary folder, a reset registry, its registered types and then a world, and
 * on the way out destroys the world before the modules forget what they cached.
 */
#include "support/engine_fixture.h"

#include <fstream>
#include <random>

#include "engine/os/screen.h"
#include "engine/core/random.h"
#include "engine/core/scene_file.h"
#include "engine/os/data_folder.h"
#include "engine/reflect/registry.h"

namespace engine::testing {

void EngineTest::SetUp() {
    std::random_device rd;
    tempDir_ = std::filesystem::temp_directory_path() /
               ("cricket-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(tempDir_);
    DataFolder::SetOverride(tempDir_ / "data");
    SceneFile::AssetRoot(tempDir_);
    Registry::Reset();
    ModulesUnderTest::SetUp();
    Screen::SetSize(1280, 720);
    RegisterTypes();
    Random::Seed(1);
    world_ = std::make_unique<World>();
}

void EngineTest::TearDown() {
    world_.reset();
    ModulesUnderTest::TearDown();
    DataFolder::SetOverride({});
    // With an error code, remove_all reports a failure there instead of throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
}

void EngineTest::StepFrames(int frames, float delta) {
    for (int i = 0; i < frames; ++i) world_->Step(delta);
}

void EngineTest::StepSeconds(float seconds, float delta) {
    // The 1e-6 absorbs rounding: one second at 0.01 a frame ends after 100 frames even if their
    // sum stops just short of 1.
    double end = world_->RealTime() + seconds - 1e-6;
    while (world_->RealTime() < end) world_->Step(delta);
}

std::filesystem::path EngineTest::WriteFile(const std::string& name, const std::string& text) {
    auto path = tempDir_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace engine::testing
