#pragma once
// Records the input a session actually had, frame by frame, as a timeline in the
// format of ScriptedInputSource (engine/input/scripted_input_source.h). Played back
// from frame 1 of a fresh world, the timeline gives the same state in every frame.
//
// Recorded: keys and buttons ("press" / "release", mouse buttons as "Mouse Left"...), pointer
// moves ("move", the last one of a frame when several follow each other), wheel turns
// ("scroll") and typed text ("type"). Finger touches are not recorded (the format has
// no finger-by-finger steps); SkippedCount() tells how many events were left out.
//
// A recorder told how the session began (SetSettings) writes that too, and one given a
// count of random draws (CountDrawsWith) writes, for each frame in which the count grew,
// a "random" entry, so that a replay without the source that drew (the bot) draws alike.
// Add it after every other source: it reads the count when it is pumped.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"

namespace engine {

class RecordingInputSource : public InputSource {
public:
    // Notes the random draws made since the last frame (see CountDrawsWith).
    void Pump(const InputFrame& frame, InputSystem&) override;
    // Notes one applied event.
    void Applied(const InputFrame& frame, const InputEvent& event) override;

    // How the session began, written ahead of the events; empty fields are left out.
    void SetSettings(const TimelineSettings& settings) { settings_ = settings; }
    const TimelineSettings& Settings() const { return settings_; }
    // `total` answers the draws made so far by the sources that draw (it only grows).
    void CountDrawsWith(std::function<std::uint64_t()> total);

    // The timeline so far, as JSON text with one entry per line.
    std::string ToJson() const;
    // Writes ToJson() to `file` atomically; false, with the error on the log, on failure.
    bool Save(const std::filesystem::path& file) const;
    // Entries recorded so far.
    size_t EntryCount() const { return entries_.size(); }
    // Events that could not be recorded (finger touches).
    size_t SkippedCount() const { return skipped_; }

private:
    struct Entry {
        std::int64_t frame;
        InputEvent event;
        std::uint64_t draws = 0;  // > 0: a "random" entry, not an event
    };
    std::vector<Entry> entries_;
    size_t skipped_ = 0;
    TimelineSettings settings_;
    std::function<std::uint64_t()> drawTotal_;
    std::uint64_t drawsSeen_ = 0;
};

}  // namespace engine
