#pragma once
// The engine fixture with the component library's types registered and its
// class-wide state (pooling switch, screen-size subscribers) reset around each test.

#include "core/core_library.h"
#include "core/pool_master.h"
#include "core/velmora.h"
#include "support/engine_fixture.h"

namespace velmora::testing {

class LibraryTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        PoolMaster::poolingActive = false;
        Velmora::onScreenSizeChanged.Clear();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        PoolMaster::poolingActive = false;
        Velmora::onScreenSizeChanged.Clear();
    }
    void RegisterTypes() override {
        RegisterCoreLibraryTypes();
        RegisterMoreTypes();
    }
    // The test's own types, after the library's.
    virtual void RegisterMoreTypes() {}
};

}  // namespace velmora::testing
