/*
 * Turns the events an input system has applied into timeline entries and writes them out as JSON.
 * Applied() appends events and Pump() the random draws made since its last call, both to the one
 * entries_ list, so the order of the calls becomes the order of the text. ToJson() puts the
 * settings ahead of that list, and Save() writes the result to disk. Pump() notes nothing until
 * CountDrawsWith() has given it a counter.
 */
#include "engine/input/recording_input_source.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {

void RecordingInputSource::CountDrawsWith(std::function<std::uint64_t()> total) {
    drawTotal_ = std::move(total);
    // Draws made before this call are the baseline and stay out of the timeline; an empty function
    // turns the counting off.
    drawsSeen_ = drawTotal_ ? drawTotal_() : 0;
}

void RecordingInputSource::Pump(const InputFrame& frame, InputSystem&) {
    if (!drawTotal_) return;
    const std::uint64_t total = drawTotal_();
    // Leaves early on an unchanged total, and keeps the unsigned subtraction below from wrapping
    // round.
    if (total <= drawsSeen_) return;
    std::uint64_t draws = total - drawsSeen_;
    drawsSeen_ = total;
    // One entry takes at most a million draws, as the timeline reader allows.
    constexpr std::uint64_t kMaxDraws = 1'000'000;
    // A growth of 2,500,000 becomes three entries of the same frame: 1,000,000, 1,000,000 and
    // 500,000.
    for (; draws > 0; draws -= std::min(draws, kMaxDraws))
        entries_.push_back({frame.frame, InputEvent{}, std::min(draws, kMaxDraws)});
}

void RecordingInputSource::Applied(const InputFrame& frame, const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::MouseMove:
            // Within a frame only the last of consecutive moves matters: the state keeps the
            // final position and the movement is measured from the previous frame's.
            if (!entries_.empty() && entries_.back().frame == frame.frame && entries_.back().draws == 0 &&
                entries_.back().event.kind == Kind::MouseMove) {
                entries_.back().event = event;
                return;
            }
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            // The timeline stores a key by name, and its reader refuses a whole file over an
            // unknown name or None, so such a key is counted as skipped instead.
            if (NameOf(event.key).empty() || event.key == KeyCode::None) {
                ++skipped_;
                return;
            }
            break;
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel: ++skipped_; return;
        case Kind::Scroll:
        case Kind::Text: break;
    }
    entries_.push_back({frame.frame, event});
}

std::string RecordingInputSource::ToJson() const {
    using Json = nlohmann::ordered_json;
    std::string out = "{\n";
    if (settings_.seed) out += "  \"seed\": " + std::to_string(*settings_.seed) + ",\n";
    if (settings_.scene) out += "  \"scene\": " + std::to_string(*settings_.scene) + ",\n";
    if (settings_.frames) out += "  \"frames\": " + std::to_string(*settings_.frames) + ",\n";
    if (settings_.screen)
        out += "  \"screen\": [" + std::to_string((*settings_.screen)[0]) + ", " + std::to_string((*settings_.screen)[1]) +
               "],\n";
    out += "  \"events\": [";
    for (size_t i = 0; i < entries_.size(); ++i) {
        const auto& [frame, e, draws] = entries_[i];
        // The ordered JSON type keeps "frame" ahead of the action in each line; the plain one
        // would sort the keys.
        Json j;
        j["frame"] = frame;
        if (draws > 0) {
            j["random"] = draws;
        } else {
            switch (e.kind) {
                case InputEvent::Kind::KeyDown: j["press"] = std::string(NameOf(e.key)); break;
                case InputEvent::Kind::KeyUp: j["release"] = std::string(NameOf(e.key)); break;
                case InputEvent::Kind::MouseMove: j["move"] = {e.position.x, e.position.y}; break;
                case InputEvent::Kind::Scroll: j["scroll"] = {e.delta.x, e.delta.y}; break;
                case InputEvent::Kind::Text: j["type"] = e.text; break;
                default: break;
            }
        }
        out += (i ? ",\n    " : "\n    ") + j.dump();
    }
    // With no entries the list closes at once as []; otherwise the bracket goes on a line below
    // the last entry.
    out += entries_.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

bool RecordingInputSource::Save(const std::filesystem::path& file) const {
    std::string error;
    if (files::WriteFileAtomically(file, ToJson(), &error)) return true;
    Log::Error("Input recording: " + error);
    return false;
}

}  // namespace engine
