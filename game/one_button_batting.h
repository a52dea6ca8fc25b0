#pragma once
// The one-button batting option: the game chooses the side a delivery is best played on
// (BestSide in game/swing_timing.h) and every swing key, button or tap plays that side,
// so only the moment of the swing is the player's. It is off unless the preference
// "options.oneButtonBatting" holds the int 1; the match and the nets read it when they load.

namespace cricket {

class OneButtonBatting {
public:
    static constexpr const char* kKey = "options.oneButtonBatting";

    // The stored choice: true for the int 1; false for 0 or no entry, and false with a
    // warning naming the key for any other value or kind.
    static bool Read();
};

}  // namespace cricket
