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
//     "press": "Left Shift"       press a key and keep it down...
//     "release": "Left Shift"     ...until released
//     "type": "Ravi"              type the text (UTF-8; "\n" and "\b" are characters too)
//     "random": K                 advance the seeded generator (engine::Random) by K draws
//                                 (1 to 1000000), as the bot of a recorded session did when
//                                 it aimed; played before the frame's game code runs
// Points are pixels with the origin at the bottom-left, y up. Key names are those of
// KeyCode, SDL's key names ("A", "1", "Left", "Return", "Keypad 4", "Left Shift"; see
// engine/input/key_code.h), "Mouse Left" and the other mouse buttons, and "Gamepad a" and
// the other gamepad buttons. A tap or drag may add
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
//         {"frame": 200, "press": "Left Shift"},
//         {"frame": 201, "type": "RAVI"},
//         {"frame": 202, "release": "Left Shift"}
//       ]
//     }
//
// A recorded session (--record) is a timeline that also says how the session began, so
// that it replays on its own; each of these is optional:
//     "seed": N       the random generator's seed (0 to 18446744073709551615)
//     "scene": N      the build list's scene it started in (0 to 9999)
//     "frames": N     the frames it ran (1 to 100000000)
//     "screen": [w, h] the drawing surface in pixels (1 to 16384 each)
// The command line's --seed, --scene and --frames win over them when given.
//
//     {"seed": 7, "scene": 0, "frames": 900, "screen": [1280, 720],
//      "events": [{"frame": 31, "move": [70, 325]}, {"frame": 31, "press": "Mouse Left"},
//                 {"frame": 32, "release": "Mouse Left"}, {"frame": 400, "random": 2}]}
//
// A bad file is refused whole: an error on the log names the file, the entry
// ("events[3]") and what is wrong, and the source stays empty.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_system.h"

namespace engine {

// How a recorded session began (see above); empty fields were not given.
struct TimelineSettings {
    std::optional<std::uint64_t> seed;
    std::optional<int> scene;
    std::optional<std::int64_t> frames;
    std::optional<std::array<int, 2>> screen;  // width, height in pixels
    friend bool operator==(const TimelineSettings&, const TimelineSettings&) = default;
};

class ScriptedInputSource : public InputSource {
public:
    // Reads the timeline in `file`. False, with the error on the log, when the file is
    // missing or bad; the source is empty then.
    bool LoadFile(const std::filesystem::path& file);
    // The same for text already read; `fileName` names it in errors.
    bool LoadText(std::string_view text, std::string_view fileName);
    // The last load's error; empty after a good load.
    const std::string& LastError() const { return error_; }

    // How the recorded session began, as far as the file says.
    const TimelineSettings& Settings() const { return settings_; }
    // Number of entries of the loaded timeline.
    size_t EntryCount() const { return entries_.size(); }
    // True when every entry has played all of its steps.
    bool Finished() const;

    // Random draws the "random" entries have made so far.
    std::uint64_t RandomDraws() const { return draws_; }

    // Queues the steps that fall in this frame (and makes its random draws).
    void Pump(const InputFrame& frame, InputSystem& input) override;

private:
    enum class Action { Tap, Drag, Move, Scroll, Key, Press, Release, Type, Random };
    struct Entry {
        std::optional<std::int64_t> frame;
        double time = 0.0;
        Action action = Action::Tap;
        Vector2 from, to;
        KeyCode key = KeyCode::None;
        std::int64_t hold = 1;
        std::int64_t frames = 1;
        KeyCode button = KeyCode::MouseLeft;
        std::optional<std::int64_t> finger;
        std::string text;
        std::int64_t draws = 0;
        // Playback.
        bool started = false;
        std::int64_t startFrame = 0;
        std::int64_t nextStep = 0;
    };

    class EntryReader;  // reads an entry of the file

    static std::int64_t LastStep(const Entry& e);
    void EmitStep(const Entry& e, std::int64_t step, InputSystem& input);
    bool Fail(std::string message);

    std::vector<Entry> entries_;
    TimelineSettings settings_;
    std::uint64_t draws_ = 0;
    std::string error_;
};

}  // namespace engine
