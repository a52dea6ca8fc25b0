/*
 * Loads a JSON timeline into a list of entries and plays them into the input system as frames
 * pass. LoadText parses the text, reads the settings and passes each event to EntryReader; a
 * problem is thrown as an EntryError, to which LoadText adds the file name and, for an event, its
 * index. The members are replaced only after everything has been read. Pump then starts the
 * entries that are due and plays their steps through EmitStep, with each entry keeping its own
 * progress. LastStep and EmitStep must agree on how an action's steps are numbered, because Pump
 * and Finished rely on LastStep to tell when an entry is done.
 */
#include "engine/input/scripted_input_source.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/core/random.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Limits that keep every frame number and step count far from overflowing.
constexpr std::int64_t kMaxFrame = 1'000'000'000;
// Caps "hold", a drag's "frames" and the draws of one "random" entry.
constexpr std::int64_t kMaxSpan = 1'000'000;
constexpr double kMaxTime = 1.0e7;

// A problem with one entry; the parser adds where it is.
struct EntryError {
    std::string what;
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The value `v` of the setting or option `name`.
std::int64_t WholeNumber(const Json& v, std::string_view name, std::int64_t min, std::int64_t max) {
    // The same bounds go to the check and into the message, so changing a limit at a call site
    // changes the text too.
    if (std::optional<std::int64_t> n = json_reader::WholeNumber(v, min, max)) return *n;
    throw EntryError{Quoted(name) + " must be a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not " + v.dump()};
}

// `what` is put into the message as it stands, so callers pass either a quoted key or a phrase
// such as "the drag's start".
Vector2 Point(const Json& v, const std::string& what) {
    const std::optional<std::vector<float>> xy = json_reader::Floats(v, 2, 2);
    if (!xy) throw EntryError{what + " must be a point [x, y], not " + v.dump()};
    Vector2 p{(*xy)[0], (*xy)[1]};
    // A non-finite coordinate would carry into the positions computed along a drag, so it is
    // refused at load.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw EntryError{what + " must have finite coordinates"};
    return p;
}

KeyCode KeyName(const Json& v, std::string_view what) {
    if (!v.is_string()) throw EntryError{Quoted(what) + " must be a key name, not " + v.dump()};
    auto key = KeyCodeFromName(v.get<std::string>());
    // "None" is a name KeyCodeFromName accepts, hence the second test; without it an entry could
    // press KeyCode::None.
    if (!key || *key == KeyCode::None) throw EntryError{Quoted(what) + ": there is no key named " + v.dump()};
    return *key;
}

// How a recorded session began: the settings beside "events", read in the file's order.
TimelineSettings ReadSettings(const Json& root) {
    TimelineSettings settings;
    for (const auto& [key, value] : root.items()) {
        if (key == "events") continue;
        if (key == "seed") {
            // WholeNumber works in signed 64 bits and cannot cover the upper half of the seed's
            // range, so the type is tested here. A value stored as signed is accepted if it is not
            // negative; 7.5 is neither kind of integer and is refused.
            if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<std::int64_t>() >= 0))
                throw EntryError{"\"seed\" must be a whole number from 0 to 18446744073709551615, not " + value.dump()};
            settings.seed = value.get<std::uint64_t>();
        } else if (key == "scene") {
            settings.scene = static_cast<int>(WholeNumber(value, "scene", 0, 9999));
        } else if (key == "frames") {
            settings.frames = WholeNumber(value, "frames", 1, 100'000'000);
        } else if (key == "screen") {
            if (!value.is_array() || value.size() != 2)
                throw EntryError{"\"screen\" must be a size [width, height] in pixels, not " + value.dump()};
            std::array<int, 2> size{};
            // The bounds are checked before the cast, so the value fits an int.
            for (size_t i = 0; i < 2; ++i) size[i] = static_cast<int>(WholeNumber(value[i], "screen", 1, 16384));
            settings.screen = size;
        } else {
            // Unknown settings are errors, so a misspelt "sceen" is reported instead of being
            // silently ignored.
            throw EntryError{"unknown setting " + Quoted(key) +
                             " (a timeline holds \"events\", \"seed\", \"scene\", \"frames\" and \"screen\")"};
        }
    }
    return settings;
}

}  // namespace

// Reads one entry of "events", step by step; each step throws an EntryError saying what is
// wrong with the entry.
class ScriptedInputSource::EntryReader {
public:
    // The order matters: ReadAction sets the action that CheckOptions and ReadWhat depend on, and
    // ReadOptions can take it that every option present suits the action.
    static Entry Read(const Json& j) {
        if (!j.is_object()) throw EntryError{"an entry must be an object, not " + j.dump()};
        Entry e;
        const std::string_view action = ReadAction(j, e);
        ReadWhen(j, e);
        CheckOptions(j, e.action, action);
        ReadWhat(j, e, action);
        ReadOptions(j, e);
        return e;
    }

private:
    // The one list of action names. Its views point to string literals, so a name taken from it
    // outlives the JSON it was matched against.
    static constexpr std::pair<std::string_view, Action> kActions[] = {
        {"tap", Action::Tap},         {"drag", Action::Drag}, {"move", Action::Move},
        {"scroll", Action::Scroll},   {"key", Action::Key},   {"press", Action::Press},
        {"release", Action::Release}, {"type", Action::Type}, {"random", Action::Random}};

    // The action named `key` with its name, or nullptr when the key names none.
    static const std::pair<std::string_view, Action>* ActionNamed(std::string_view key) {
        const auto* action = std::find_if(std::begin(kActions), std::end(kActions),
                                          [key](const auto& named) { return named.first == key; });
        return action == std::end(kActions) ? nullptr : action;
    }

    // The entry's one action, the key that names it; every other key must be a known option.
    static std::string_view ReadAction(const Json& j, Entry& e) {
        std::optional<std::string_view> actionName;
        for (const auto& [key, value] : j.items()) {
            const auto* action = ActionNamed(key);
            if (!action) {
                // This only asks whether the key exists in the format. Whether it suits the action
                // is left to CheckOptions, since the action may not have been met yet.
                if (!json_reader::IsOneOf(key, {"frame", "time", "hold", "frames", "button", "finger"}))
                    throw EntryError{"unknown key " + Quoted(key)};
                continue;
            }
            if (actionName)
                throw EntryError{"has two actions, " + Quoted(*actionName) + " and " + Quoted(key) +
                                 "; give one per entry"};
            // Keeps the table's view and not `key`, which belongs to the loop.
            actionName = action->first;
            e.action = action->second;
        }
        if (!actionName)
            throw EntryError{"has no action: give one of tap, drag, move, scroll, key, press, release, type, random"};
        return *actionName;
    }

    // When it plays: at a frame, or at a game time.
    static void ReadWhen(const Json& j, Entry& e) {
        const bool hasFrame = j.contains("frame"), hasTime = j.contains("time");
        // Equal flags cover both mistakes, both keys given or neither; the flag then picks the
        // message.
        if (hasFrame == hasTime)
            throw EntryError{hasFrame ? "gives both \"frame\" and \"time\"; give one" : "needs \"frame\" or \"time\""};
        if (hasFrame) {
            // Having a value in e.frame is what marks the entry as frame-based; Pump looks at the
            // time only when it is empty.
            e.frame = WholeNumber(j["frame"], "frame", 1, kMaxFrame);
            return;
        }
        const Json& t = j["time"];
        const std::optional<double> time = json_reader::Double(t);
        // NaN compares false with both limits and would slip through the range test, so finiteness
        // is checked separately.
        if (!time || !std::isfinite(*time) || *time < 0.0 || *time > kMaxTime)
            throw EntryError{"\"time\" must be a number of seconds from 0 to 10000000, not " + t.dump()};
        e.time = *time;
    }

    // The options given must be ones the action takes, checked in this order.
    static void CheckOptions(const Json& j, Action a, std::string_view actionName) {
        const bool pointer = a == Action::Tap || a == Action::Drag;
        // Looks only at options that are present. A drag's missing "frames" is found later, in
        // ReadWhat.
        auto allow = [&](const char* option, bool allowed) {
            if (j.contains(option) && !allowed)
                throw EntryError{Quoted(option) + " does not apply to " + Quoted(actionName)};
        };
        allow("hold", a == Action::Tap || a == Action::Key);
        allow("frames", a == Action::Drag);
        allow("button", pointer);
        allow("finger", pointer);
        // Both options have passed the checks above by now, so this can only concern a tap or a
        // drag.
        if (j.contains("button") && j.contains("finger"))
            throw EntryError{"gives both \"button\" and \"finger\"; a touch has no buttons"};
    }

    // The action's own value: its point, points, key, text or number of draws.
    static void ReadWhat(const Json& j, Entry& e, std::string_view actionName) {
        // ReadAction found this key in the object, which the const operator[] needs: it must not
        // be used with a missing key.
        const Json& v = j[std::string(actionName)];
        switch (e.action) {
            case Action::Tap:
            case Action::Move:
            // EmitStep reads only `from` for these three. For a scroll it holds wheel notches, not
            // a position.
            case Action::Scroll: e.from = e.to = Point(v, Quoted(actionName)); break;
            case Action::Drag:
                // The shape is checked before v[0] and v[1] are read.
                if (!v.is_array() || v.size() != 2)
                    throw EntryError{"\"drag\" must be two points [[x, y], [x, y]], not " + v.dump()};
                e.from = Point(v[0], "the drag's start");
                e.to = Point(v[1], "the drag's end");
                if (!j.contains("frames")) throw EntryError{"a drag needs \"frames\", the frames it takes to move"};
                e.frames = WholeNumber(j["frames"], "frames", 1, kMaxSpan);
                break;
            case Action::Key:
            case Action::Press:
            case Action::Release: e.key = KeyName(v, actionName); break;
            case Action::Type:
                if (std::optional<std::string> text = json_reader::String(v)) e.text = std::move(*text);
                else throw EntryError{"\"type\" must be a string, not " + v.dump()};
                break;
            case Action::Random: e.draws = WholeNumber(v, "random", 1, kMaxSpan); break;
        }
    }

    // Options not given keep the defaults of Entry: hold 1, left button, no finger. "frames" is
    // absent here because ReadWhat has already read it for drags, the only action that takes it.
    static void ReadOptions(const Json& j, Entry& e) {
        if (j.contains("hold")) e.hold = WholeNumber(j["hold"], "hold", 1, kMaxSpan);
        // WholeNumber limits the number to 0..6, so MouseButtonKey has a value to dereference; 1
        // gives MouseRight.
        if (j.contains("button"))
            e.button = *MouseButtonKey(static_cast<int>(WholeNumber(j["button"], "button", 0, kMouseButtonCount - 1)));
        // 0 is a valid finger, so touch is told from mouse by whether the optional is set, not by
        // its number.
        if (j.contains("finger")) e.finger = WholeNumber(j["finger"], "finger", 0, kMaxFrame);
    }
};

// Also drops a timeline loaded earlier, so a failed load never leaves old entries playing. It
// returns false so that callers can write `return Fail(...)`.
bool ScriptedInputSource::Fail(std::string message) {
    entries_.clear();
    settings_ = {};
    error_ = std::move(message);
    Log::Error(error_);
    return false;
}

bool ScriptedInputSource::LoadFile(const std::filesystem::path& file) {
    // A FIFO, folder or device is refused without being opened (opening a FIFO would wait for a writer),
    // with what it is; a missing file is named plainly.
    std::string error;
    auto bytes = files::ReadFile(file, &error);
    std::error_code ec;
    // The reader's detail is added only if the path exists; a missing file gets just "cannot be
    // read". The error_code overload keeps exists() from throwing when the path cannot be queried.
    if (!bytes)
        return Fail(file.string() + ": cannot be read" + (std::filesystem::exists(file, ec) ? ": " + error : ""));
    return LoadText(*bytes, file.string());
}

bool ScriptedInputSource::LoadText(std::string_view text, std::string_view fileName) {
    const std::string name(fileName);
    std::string parseError;  // syntax errors, numbers out of range
    const std::optional<Json> root = json_reader::Parse(text, parseError);
    if (!root) return Fail(name + ": not valid JSON: " + parseError);
    // The tests must stay in this order: "events" may be indexed only once the root is known to be
    // an object that contains it.
    if (!root->is_object() || !root->contains("events") || !(*root)["events"].is_array())
        return Fail(name + ": the timeline must be an object with an \"events\" list");
    TimelineSettings settings;
    try {
        settings = ReadSettings(*root);
    } catch (const EntryError& error) {
        // A settings problem belongs to no event, so the message carries the file name alone.
        return Fail(name + ": " + error.what);
    }
    std::vector<Entry> entries;
    const Json& events = (*root)["events"];
    // Indexes in messages count from 0, so the third entry is events[2]. The first bad entry ends
    // the load.
    for (size_t i = 0; i < events.size(); ++i) {
        try {
            entries.push_back(EntryReader::Read(events[i]));
        } catch (const EntryError& error) {
            return Fail(name + ": events[" + std::to_string(i) + "]: " + error.what);
        } catch (const Json::exception& error) {  // a value the checks let through
            return Fail(name + ": events[" + std::to_string(i) + "]: " + error.what());
        }
    }
    // Nothing can be refused from here on. The new entries have not started, so loading the same
    // text again also rewinds playback, and the draw count restarts with them.
    entries_ = std::move(entries);
    settings_ = settings;
    draws_ = 0;
    error_.clear();
    return true;
}

bool ScriptedInputSource::Finished() const {
    // An entry is done when nextStep has passed its last step: a tap with hold 3 ends with
    // nextStep at 4. With no entries the result is true.
    for (const auto& e : entries_)
        if (!e.started || e.nextStep <= LastStep(e)) return false;
    return true;
}

// Steps count from 0, the frame the entry starts. A tap with hold 3 presses at step 0 and releases
// at 3; a drag over 20 frames presses at 0, moves at 1 to 20 and releases at 21. The other actions
// have step 0 alone.
std::int64_t ScriptedInputSource::LastStep(const Entry& e) {
    switch (e.action) {
        case Action::Tap:
        case Action::Key: return e.hold;
        case Action::Drag: return e.frames + 1;
        default: return 0;
    }
}

void ScriptedInputSource::EmitStep(const Entry& e, std::int64_t step, InputSystem& input) {
    auto down = [&](Vector2 p) {
        if (e.finger) {
            input.Queue(InputEvent::TouchDown(*e.finger, p));
        } else {
            // The pointer move is queued ahead of the press so that the button goes down at the
            // point. A touch event carries its own position and needs no move.
            input.Queue(InputEvent::MouseMove(p));
            input.Queue(InputEvent::KeyDown(e.button));
        }
    };
    auto move = [&](Vector2 p) {
        input.Queue(e.finger ? InputEvent::TouchMove(*e.finger, p) : InputEvent::MouseMove(p));
    };
    auto up = [&](Vector2 p) {
        if (e.finger) {
            input.Queue(InputEvent::TouchUp(*e.finger, p));
        } else {
            // Moves the pointer again before releasing, so the button comes up at the point even
            // if another entry moved the mouse during the hold.
            input.Queue(InputEvent::MouseMove(p));
            input.Queue(InputEvent::KeyUp(e.button));
        }
    };
    switch (e.action) {
        case Action::Tap:
            // Steps between the press and the release queue nothing. The reader keeps hold at 1 or
            // more, so the two never fall on the same step.
            if (step == 0) down(e.from);
            else if (step == e.hold) up(e.from);
            break;
        case Action::Drag:
            // From (200, 100) to (600, 100) over 20 frames, step 5 is 5/20 = 0.25 of the way, at
            // (300, 100).
            if (step == 0) {
                down(e.from);
            } else if (step <= e.frames) {
                // The last step lands exactly on the end point.
                move(step == e.frames ? e.to
                                      : Vector2::LerpUnclamped(e.from, e.to, static_cast<float>(step) / static_cast<float>(e.frames)));
            } else {
                // Step frames + 1: the release comes one step after the move that reached the end
                // point.
                up(e.to);
            }
            break;
        // CheckOptions refuses "finger" on a move, so this is a mouse move.
        case Action::Move: move(e.from); break;
        case Action::Scroll: input.Queue(InputEvent::Scroll(e.from)); break;
        case Action::Key:
            if (step == 0) input.Queue(InputEvent::KeyDown(e.key));
            else if (step == e.hold) input.Queue(InputEvent::KeyUp(e.key));
            break;
        case Action::Press: input.Queue(InputEvent::KeyDown(e.key)); break;
        case Action::Release: input.Queue(InputEvent::KeyUp(e.key)); break;
        case Action::Type: input.Queue(InputEvent::Text(e.text)); break;
        case Action::Random:
            // The draws are made here and now, not queued, and their values are dropped: only the
            // generator's advance matters.
            for (std::int64_t i = 0; i < e.draws; ++i) Random::Next();
            draws_ += static_cast<std::uint64_t>(e.draws);
            break;
    }
}

void ScriptedInputSource::Pump(const InputFrame& frame, InputSystem& input) {
    // Entries are visited in file order, and all due steps of one are played before the next is
    // looked at.
    for (auto& e : entries_) {
        if (!e.started) {
            // At or after, not equal, so an entry still starts if its exact frame was not pumped.
            // The small allowance lets a game time that rounding left just short count: 2.4999995
            // is enough for 2.5.
            bool due = e.frame ? frame.frame >= *e.frame : frame.gameTime + 1e-6 >= e.time;
            // Goes on to the next entry instead of stopping, since the file need not be sorted by
            // time.
            if (!due) continue;
            e.started = true;
            // Steps count from the frame the entry really started, so one due at 30 but first seen
            // at 32 still gets its full hold.
            e.startFrame = frame.frame;
        }
        const std::int64_t last = LastStep(e);
        // The loop below plays every step up to this one, so skipped frames are caught up in
        // order. A key with hold 3 started at frame 30 and next pumped at 34 has reached 4, so
        // steps 1, 2 and 3 run and the release is not lost.
        const std::int64_t reached = frame.frame - e.startFrame;
        while (e.nextStep <= last && e.nextStep <= reached) EmitStep(e, e.nextStep++, input);
    }
}

}  // namespace engine
