#pragma once
// The player's options, kept in the preference store (engine/os/preferences.h) under keys
// of their own and read at start:
//
//   options.musicVolume       int 0..100, default 100: the music's volume in percent
//   options.effectsVolume     int 0..100, default 100: the volume of play and the interface
//   options.fullScreen        int 0/1, default 0: a window starts full screen
//   options.largeText         int 0/1, default 0: the interface text larger (as --large-text)
//   options.timingCards       int 0/1, default 1: the timing card after each swing
//   options.oneButtonBatting  int 0/1, default 0: batting with one button
//
// A value of another kind or out of its range reads as the default, with one warning naming
// the key; a missing one reads as the default silently. The sound switch ("audio1") stays
// apart and still mutes everything.

#include <cstdint>

namespace cricket {

struct GameOptions {
    static constexpr const char* kMusicVolume = "options.musicVolume";
    static constexpr const char* kEffectsVolume = "options.effectsVolume";
    static constexpr const char* kFullScreen = "options.fullScreen";
    static constexpr const char* kLargeText = "options.largeText";
    static constexpr const char* kTimingCards = "options.timingCards";
    static constexpr const char* kOneButtonBatting = "options.oneButtonBatting";
    // How much larger large text is drawn.
    static constexpr float kLargeTextScale = 1.4f;
    // Large text for this run whatever is stored (the program's --large-text).
    static inline bool largeTextForSession = false;

    std::int32_t musicVolume = 100;    // percent
    std::int32_t effectsVolume = 100;  // percent
    bool fullScreen = false;
    bool largeText = false;
    bool timingCards = true;
    bool oneButtonBatting = false;

    // The stored options, each damaged or missing one at its default (see above).
    static GameOptions Read();
    // The stored one-button batting choice alone, read the same way (the match and the
    // nets read it when they load).
    static bool ReadOneButtonBatting();
    // Stores every option (one write of the store for each key that changed).
    void Write() const;

    // Puts the options that act on the whole program into effect: the two volumes, the text
    // size (large with largeTextForSession too) and the timing cards. Full screen is the window's (the program and the options
    // screen apply it); one-button batting is read by the batting when a match loads.
    void Apply() const;

    friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

}  // namespace cricket
