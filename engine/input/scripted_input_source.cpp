/*
 * Loads a JSON timeline into a list of entries and plays it back as input events and random draws.
 * LoadText() checks the settings and then each entry, and replaces the stored timeline only once
 * the whole text has passed; a problem goes through Fail(), which empties the source. Pump() then
 * starts the entries that are due and sends their steps to EmitStep(), up to the one LastStep()
 * gives. The playback position is kept in the entries themselves, so a timeline starts over by
 * being loaded again.
 */
#include "engine/input/scripted_input_source.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/core/random.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Limits that keep every frame number and step count far from overflowing.
constexpr std::int64_t kMaxFrame = 1'000'000'000;
constexpr std::int64_t kMaxSpan = 1'000'000;
constexpr double kMaxTime = 1.0e7;

// A problem with one entry; the parser adds where it is.
struct EntryError {
    std::string what;
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Reads entry[name] as an integer from min to max, both included, or throws EntryError naming the
// key. A number written as 5.0 is a float to the JSON library and is refused. Callers make sure
// the key is there, since at() throws the library's own exception without it.
std::int64_t WholeNumber(const Json& entry, const char* name, std::int64_t min, std::int64_t max) {
    const Json& v = entry.at(name);
    bool whole = v.is_number_integer();
    // Compared as unsigned before the conversion: 18446744073709551615 would otherwise become -1
    // and be judged as that.
    if (whole && v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) whole = false;
    std::int64_t n = whole ? v.get<std::int64_t>() : 0;
    if (!whole || n < min || n > max)
        throw EntryError{Quoted(name) + " must be a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not " + v.dump()};
    return n;
}

Vector2 Point(const Json& v, const std::string& what) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw EntryError{what + " must be a point [x, y], not " + v.dump()};
    Vector2 p{v[0].get<float>(), v[1].get<float>()};
    // A coordinate can be a finite double and still lie beyond a float's range, such as 1e300, so
    // the check comes after the narrowing.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw EntryError{what + " must have finite coordinates"};
    return p;
}

KeyCode KeyName(const Json& v, const char* what) {
    if (!v.is_string()) throw EntryError{Quoted(what) + " must be a key name, not " + v.dump()};
    auto key = KeyCodeFromName(v.get<std::string>());
    if (!key || *key == KeyCode::None) throw EntryError{Quoted(what) + ": there is no key named " + v.dump()};
    return *key;
}

}  // namespace

// Leaves no half-loaded timeline behind. It returns false so that a loader can report and leave in
// one statement.
bool ScriptedInputSource::Fail(std::string message) {
    entries_.clear();
    settings_ = {};
    error_ = std::move(message);
    Log::Error(error_);
    return false;
}

bool ScriptedInputSource::LoadFile(const std::filesystem::path& file) {
    auto bytes = files::ReadFile(file);
    if (!bytes) return Fail(file.string() + ": cannot be read");
    return LoadText(*bytes, file.string());
}

bool ScriptedInputSource::LoadText(std::string_view text, std::string_view fileName) {
    const std::string name(fileName);
    Json root;
    try {
        root = Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {  // syntax errors, numbers out of range
        std::string what = e.what();
        // The library starts its messages with a bracketed exception id; only the text after it is
        // kept for the log.
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        return Fail(name + ": not valid JSON: " + what);
    }
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array())
        return Fail(name + ": the timeline must be an object with an \"events\" list");
    TimelineSettings settings;
    try {
        for (const auto& [key, value] : root.items()) {
            if (key == "events") continue;
            if (key == "seed") {
                if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<std::int64_t>() >= 0))
                    throw EntryError{"\"seed\" must be a whole number from 0 to 18446744073709551615, not " + value.dump()};
                settings.seed = value.get<std::uint64_t>();
            } else if (key == "scene") {
                settings.scene = static_cast<int>(WholeNumber(root, "scene", 0, 9999));
            } else if (key == "frames") {
                settings.frames = WholeNumber(root, "frames", 1, 100'000'000);
            } else if (key == "screen") {
                if (!value.is_array() || value.size() != 2)
                    throw EntryError{"\"screen\" must be a size [width, height] in pixels, not " + value.dump()};
                std::array<int, 2> size{};
                for (size_t i = 0; i < 2; ++i) {
                    // WholeNumber() looks its value up by key, so each side is wrapped in a small
                    // object of its own, and an error still speaks of "screen".
                    const Json part = {{"screen", value[i]}};
                    size[i] = static_cast<int>(WholeNumber(part, "screen", 1, 16384));
                }
                settings.screen = size;
            } else {
                throw EntryError{"unknown setting " + Quoted(key) +
                                 " (a timeline holds \"events\", \"seed\", \"scene\", \"frames\" and \"screen\")"};
            }
        }
    } catch (const EntryError& error) {
        return Fail(name + ": " + error.what);
    }

    static const std::vector<std::pair<std::string_view, Action>> kActions = {
        {"tap", Action::Tap},   {"drag", Action::Drag},       {"move", Action::Move},   {"scroll", Action::Scroll}, {"key", Action::Key},
        {"press", Action::Press}, {"release", Action::Release}, {"type", Action::Type},   {"random", Action::Random}};

    std::vector<Entry> entries;
    const Json& events = root["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const Json& j = events[i];
        try {
            if (!j.is_object()) throw EntryError{"an entry must be an object, not " + j.dump()};
            Entry e;
            // Views a literal in kActions, which is static, so it outlives the loop over the keys,
            // and its data() ends in a null as KeyName() needs.
            std::optional<std::string_view> actionName;
            for (const auto& [key, value] : j.items()) {
                bool known = key == "frame" || key == "time" || key == "hold" || key == "frames" || key == "button" ||
                             key == "finger";
                for (const auto& [an, action] : kActions) {
                    if (key != an) continue;
                    known = true;
                    if (actionName)
                        throw EntryError{"has two actions, " + Quoted(*actionName) + " and " + Quoted(key) +
                                         "; give one per entry"};
                    actionName = an;
                    e.action = action;
                }
                // A misspelt option is thus an error and not an entry that quietly plays with
                // defaults.
                if (!known) throw EntryError{"unknown key " + Quoted(key)};
            }
            if (!actionName) throw EntryError{"has no action: give one of tap, drag, move, scroll, key, press, release, type, random"};

            const bool hasFrame = j.contains("frame"), hasTime = j.contains("time");
            if (hasFrame == hasTime) throw EntryError{hasFrame ? "gives both \"frame\" and \"time\"; give one" : "needs \"frame\" or \"time\""};
            if (hasFrame) {
                e.frame = WholeNumber(j, "frame", 1, kMaxFrame);
            } else {
                const Json& t = j["time"];
                if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0.0 || t.get<double>() > kMaxTime)
                    throw EntryError{"\"time\" must be a number of seconds from 0 to 10000000, not " + t.dump()};
                e.time = t.get<double>();
            }

            const Action a = e.action;
            const bool pointer = a == Action::Tap || a == Action::Drag;
            auto allow = [&](const char* option, bool allowed) {
                if (j.contains(option) && !allowed)
                    throw EntryError{Quoted(option) + " does not apply to " + Quoted(*actionName)};
            };
            allow("hold", a == Action::Tap || a == Action::Key);
            allow("frames", a == Action::Drag);
            allow("button", pointer);
            allow("finger", pointer);
            if (j.contains("button") && j.contains("finger"))
                throw EntryError{"gives both \"button\" and \"finger\"; a touch has no buttons"};

            const Json& v = j[std::string(*actionName)];
            switch (a) {
                case Action::Tap:
                case Action::Move:
                // For a scroll, `from` holds wheel notches and not a place on the screen.
                case Action::Scroll: e.from = e.to = Point(v, Quoted(*actionName)); break;
                case Action::Drag:
                    if (!v.is_array() || v.size() != 2)
                        throw EntryError{"\"drag\" must be two points [[x, y], [x, y]], not " + v.dump()};
                    e.from = Point(v[0], "the drag's start");
                    e.to = Point(v[1], "the drag's end");
                    if (!j.contains("frames")) throw EntryError{"a drag needs \"frames\", the frames it takes to move"};
                    // At least 1, since EmitStep() divides by it.
                    e.frames = WholeNumber(j, "frames", 1, kMaxSpan);
                    break;
                case Action::Key:
                case Action::Press:
                case Action::Release: e.key = KeyName(v, actionName->data()); break;
                case Action::Type:
                    if (!v.is_string()) throw EntryError{"\"type\" must be a string, not " + v.dump()};
                    e.text = v.get<std::string>();
                    break;
                case Action::Random: e.draws = WholeNumber(j, "random", 1, kMaxSpan); break;
            }
            // The minimum of 1 puts the release in a later step than the press; at 0 both would
            // fall on step 0, where EmitStep() sends only the press.
            if (j.contains("hold")) e.hold = WholeNumber(j, "hold", 1, kMaxSpan);
            if (j.contains("button")) e.button = *MouseButtonKey(static_cast<int>(WholeNumber(j, "button", 0, kMouseButtonCount - 1)));
            if (j.contains("finger")) e.finger = WholeNumber(j, "finger", 0, kMaxFrame);
            entries.push_back(std::move(e));
        } catch (const EntryError& error) {
            return Fail(name + ": events[" + std::to_string(i) + "]: " + error.what);
        } catch (const Json::exception& error) {  // a value the checks above let through
            return Fail(name + ": events[" + std::to_string(i) + "]: " + error.what());
        }
    }
    // Reached only when each entry has passed: the new timeline replaces the old one in one go,
    // not yet started, and the draw count begins again at zero.
    entries_ = std::move(entries);
    settings_ = settings;
    draws_ = 0;
    error_.clear();
    return true;
}

// An entry is done when nextStep has moved past its last step, not when it has reached it. An
// empty timeline counts as finished.
bool ScriptedInputSource::Finished() const {
    for (const auto& e : entries_)
        if (!e.started || e.nextStep <= LastStep(e)) return false;
    return true;
}

// The number of an entry's final step, counted from 0 in its first frame. A key with hold 3 is
// released on step 3. A drag over 20 frames presses on step 0, moves on 1 to 20 and releases on
// 21. The other actions are over in step 0.
std::int64_t ScriptedInputSource::LastStep(const Entry& e) {
    switch (e.action) {
        case Action::Tap:
        case Action::Key: return e.hold;
        case Action::Drag: return e.frames + 1;
        default: return 0;
    }
}

// Carries out one step of an entry, which can be nothing: with hold 3, steps 1 and 2 of a tap send
// no event. The three helpers choose touch or mouse events by whether a finger was given.
void ScriptedInputSource::EmitStep(const Entry& e, std::int64_t step, InputSystem& input) {
    auto down = [&](Vector2 p) {
        if (e.finger) {
            input.Queue(InputEvent::TouchDown(*e.finger, p));
        } else {
            // The pointer is moved first so that the press lands on the point and not where the
            // mouse was before.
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
            input.Queue(InputEvent::MouseMove(p));
            input.Queue(InputEvent::KeyUp(e.button));
        }
    };
    switch (e.action) {
        case Action::Tap:
            if (step == 0) down(e.from);
            else if (step == e.hold) up(e.from);
            break;
        case Action::Drag:
            // From [200, 100] to [600, 100] over 20 frames, step 5 moves a quarter of the way, to
            // [300, 100]; step 20 sends the end itself and step 21 releases there.
            if (step == 0) {
                down(e.from);
            } else if (step <= e.frames) {
                // The last step lands exactly on the end point.
                move(step == e.frames ? e.to
                                      : Vector2::LerpUnclamped(e.from, e.to, static_cast<float>(step) / static_cast<float>(e.frames)));
            } else {
                up(e.to);
            }
            break;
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
            // The values are thrown away; what counts is that the shared generator moves on. The
            // draws happen at once, while events are only queued.
            for (std::int64_t i = 0; i < e.draws; ++i) Random::Next();
            draws_ += static_cast<std::uint64_t>(e.draws);
            break;
    }
}

void ScriptedInputSource::Pump(const InputFrame& frame, InputSystem& input) {
    for (auto& e : entries_) {
        if (!e.started) {
            // A start that was passed over still counts, since both tests are at-least and not
            // equal. The margin of 1e-6 seconds absorbs rounding: a game time of 2.4999995 is
            // enough for an entry at 2.5.
            bool due = e.frame ? frame.frame >= *e.frame : frame.gameTime + 1e-6 >= e.time;
            if (!due) continue;
            e.started = true;
            // Steps count from the frame the entry really began in, so one that starts late keeps
            // its full length.
            e.startFrame = frame.frame;
        }
        const std::int64_t last = LastStep(e);
        // If the frame number jumps, the loop below plays the missed steps together, in order: an
        // entry with hold 3, started at frame 30 and last pumped at 31, sends steps 2 and 3 when
        // pumped at 35. A second pump in the same frame sends nothing more.
        const std::int64_t reached = frame.frame - e.startFrame;
        while (e.nextStep <= last && e.nextStep <= reached) EmitStep(e, e.nextStep++, input);
    }
}

}  // namespace engine
