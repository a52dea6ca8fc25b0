// The widget tests stand on the widgets, drawing, input and the core.

#include "engine/core/core_types.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/widgets/text.h"
#include "support/class_wide_state.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterWidgetTypes();
    RegisterInputTypes();
}

void ModulesUnderTest::TearDown() {}

// Every test starts with texts at their own size.
const bool textScaleReset = ClassWideState::Add([] { Text::SetGlobalScale(1.0f); });

}  // namespace engine::testing
