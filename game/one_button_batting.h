#pragma once
// The one-button batting option: the game chooses the side a delivery is best played on
// (BestSide in game/swing_timing.h) and every swing key, button or tap plays that side,
// so only the moment of the swing is the player's. It is off unless the stored option
// "options.oneButtonBatting" (game/game_options.h) holds the int 1; the match and the nets
// read it when they load.

#include "game/game_options.h"

namespace cricket {

class OneButtonBatting {
public:
    static constexpr const char* kKey = GameOptions::kOneButtonBatting;

    // The stored choice: true for the int 1; false for 0 or no entry, and false with a
    // warning naming the key for any other value or kind, as every stored option is read.
    static bool Read() { return GameOptions::ReadOneButtonBatting(); }
};

}  // namespace cricket
