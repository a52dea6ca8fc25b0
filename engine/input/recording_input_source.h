#pragma once
// Records the input a session actually had, frame by frame, as a timeline in the
// format of ScriptedInputSource (engine/input/scripted_input_source.h). Played back
// from frame 1 of a fresh world, the timeline gives the same state in every frame.
//
// Recorded: keys and buttons ("press" / "release", mouse buttons as "Mouse0"...), pointer
// moves ("move", the last one of a frame when several follow each other), wheel turns
// ("scroll") and typed text ("type"). Finger touches are not recorded (the format has
// no finger-by-finger steps); SkippedCount() tells how many events were left out.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input_system.h"

namespace engine {

class RecordingInputSource : public InputSource {
public:
    // Records nothing of its own.
    void Pump(const InputFrame&, InputSystem&) override {}
    // Notes one applied event.
    void Applied(const InputFrame& frame, const InputEvent& event) override;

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
    };
    std::vector<Entry> entries_;
    size_t skipped_ = 0;
};

}  // namespace engine
