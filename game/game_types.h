#pragma once
// Registration of the game's types with the type registry.

namespace cricket {

// Every type of the match and the front end (and the library's, which they stand on).
void RegisterGameTypes();

}  // namespace cricket
