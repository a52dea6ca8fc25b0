// The advert tests stand on the advert stand-ins, drawing, input and the core.

#include "engine/adverts/advert_services.h"
#include "engine/core/core_types.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "support/class_wide_state.h"
#include "support/engine_fixture.h"

namespace engine::testing {

void ModulesUnderTest::SetUp() {
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterInputTypes();
}

void ModulesUnderTest::TearDown() {}

// The advert stand-ins start every test afresh.
const bool advertsReset = ClassWideState::Add([] {
    AdvertServices::SetPresenter(nullptr);  // a test's own presenter is gone by now
    AdvertServices::Reset();
});

}  // namespace engine::testing
