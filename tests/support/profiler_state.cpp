// For the test executables that link the developer tools: every test starts with the
// profiler on the real clock and without statistics.

#include "devtools/profilator.h"
#include "support/class_wide_state.h"

namespace engine::testing {
namespace {

const bool profilerReset = ClassWideState::Add([] {
    velmora::Profilator::clock = &velmora::Profilator::SecondsSinceStartup;
    velmora::Profilator::profiles.clear();
});

}  // namespace
}  // namespace engine::testing
