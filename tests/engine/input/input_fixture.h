#pragma once
// A headless world with an input system, and a way to queue raw events before a frame.

#include <initializer_list>

#include "support/engine_fixture.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace engine::testing {

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input_ = &world().AddSubsystem<InputSystem>();
    }

    InputSystem& input() { return *input_; }
    // Queues the events and runs one frame.
    void Frame(std::initializer_list<InputEvent> events = {}, float delta = kFrame) {
        for (const auto& e : events) input_->Queue(e);
        StepFrames(1, delta);
    }

private:
    InputSystem* input_ = nullptr;
};

}  // namespace engine::testing
