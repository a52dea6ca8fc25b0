#pragma once
// Input from a timeline file, for tests, automation, bots and replays. The same file
// against the same seed replays exactly.
//
// The file is JSON (comments allowed): an object whose "events" list holds one entry
// per action. Each entry says when, with exactly one of
//     "frame": N      at the world's frame N (the first frame is 1), or
//     "time": T       at the first frame whose scaled game time is at least T seconds,
// and what, with exactly one of
//     "tap": [x, y]               press the primary mouse button at the point and release
//                                 it "hold" frames later (default 1)
//     "drag": [[x, y], [x, y]]    press at the first point, move in a straight line to the
//                                 second over "frames" frames (required), release the frame after
//     "move": [x, y]              move the mouse pointer without pressing
//     "scroll": [x, y]            turn the mouse wheel by these notches (y up)
//     "key": "Space"              press the key and release it "hold" frames later (default 1)
//     "press": "LeftShift"        press a key and keep it down...
//     "release": "LeftShift"      ...until released
//     "type": "Ravi"              type the text (UTF-8; "\n" and "\b" are characters too)
// Points are pixels with the origin at the bottom-left, y up. Key names are those of
// KeyCode ("A", "Alpha1", "LeftArrow", "Return", "Mouse1"). A tap or drag may add
// "button": 0..6 for another mouse button, or "finger": id (0 or more) to be a touch by
// that finger instead of the mouse. Entries due in the same frame play in file order;
// the later steps of an entry (release, moves) count frames from the frame it started.
//
//     // Open the menu, bowl, and enter a name.
//     {
//       "events": [
//         {"frame": 5, "tap": [640, 360]},
//         {"frame": 30, "key": "Space", "hold": 3},
//         {"time": 2.5, "drag": [[200, 100], [600, 100]], "frames": 20},
//         {"frame": 200, "press": "LeftShift"},
//         {"frame": 201, "type": "RAVI"},
//         {"frame": 202, "release": "LeftShift"}
//       ]
//     }
//
// A bad file is refused whole: an error on the log names the file, the entry
// ("events[3]") and what is wrong, and the source stays empty.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_system.h"

namespace engine {

class ScriptedInputSource : public InputSource {
public:
    // Reads the timeline in `file`. False, with the error on the log, when the file is
    // missing or bad; the source is empty then.
    bool LoadFile(const std::filesystem::path& file);
    // The same for text already read; `fileName` names it in errors.
    bool LoadText(std::string_view text, std::string_view fileName);
    // The last load's error; empty after a good load.
    const std::string& LastError() const { return error_; }

    // Number of entries of the loaded timeline.
    size_t EntryCount() const { return entries_.size(); }
    // True when every entry has played all of its steps.
    bool Finished() const;

    // Queues the steps that fall in this frame.
    void Pump(const InputFrame& frame, InputSystem& input) override;

private:
    enum class Action { Tap, Drag, Move, Scroll, Key, Press, Release, Type };
    struct Entry {
        std::optional<std::int64_t> frame;
        double time = 0.0;
        Action action = Action::Tap;
        Vector2 from, to;
        KeyCode key = KeyCode::None;
        std::int64_t hold = 1;
        std::int64_t frames = 1;
        KeyCode button = KeyCode::Mouse0;
        std::optional<std::int64_t> finger;
        std::string text;
        // Playback.
        bool started = false;
        std::int64_t startFrame = 0;
        std::int64_t nextStep = 0;
    };

    static std::int64_t LastStep(const Entry& e);
    static void EmitStep(const Entry& e, std::int64_t step, InputSystem& input);
    bool Fail(std::string message);

    std::vector<Entry> entries_;
    std::string error_;
};

}  // namespace engine
