// The advert tests stand on the advert stand-ins, drawing, input, the core and (for the button under an advert) the widgets.

#include "engine/core/core_types.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/widgets/text.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterWidgetTypes();
    RegisterInputTypes();
}

void ModulesUnderTest::TearDown() {}

}  // namespace engine::testing
