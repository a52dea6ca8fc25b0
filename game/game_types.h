#pragma once
// Registration of the game's types with the type registry.

namespace cricket {

// Every type of the match (and the library's, which it stands on). The front end's
// follow with RegisterFrontendTypes.
void RegisterGameTypes();

}  // namespace cricket
