#pragma once
// Registration of the front end's types with the type registry.

namespace cricket {

// Every type of the tournament, the menus, the team cards and the advertising (after
// RegisterGameTypes, which registers what they stand on), and the front end as the
// context of every match.
void RegisterFrontendTypes();

}  // namespace cricket
