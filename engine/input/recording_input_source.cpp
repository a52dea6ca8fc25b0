#include "engine/input/recording_input_source.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {

void RecordingInputSource::Applied(const InputFrame& frame, const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::MouseMove:
            // Within a frame only the last of consecutive moves matters: the state keeps the
            // final position and the movement is measured from the previous frame's.
            if (!entries_.empty() && entries_.back().frame == frame.frame && entries_.back().event.kind == Kind::MouseMove) {
                entries_.back().event = event;
                return;
            }
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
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
    std::string out = "{\n  \"events\": [";
    for (size_t i = 0; i < entries_.size(); ++i) {
        const auto& [frame, e] = entries_[i];
        Json j;
        j["frame"] = frame;
        switch (e.kind) {
            case InputEvent::Kind::KeyDown: j["press"] = std::string(NameOf(e.key)); break;
            case InputEvent::Kind::KeyUp: j["release"] = std::string(NameOf(e.key)); break;
            case InputEvent::Kind::MouseMove: j["move"] = {e.position.x, e.position.y}; break;
            case InputEvent::Kind::Scroll: j["scroll"] = {e.delta.x, e.delta.y}; break;
            case InputEvent::Kind::Text: j["type"] = e.text; break;
            default: break;
        }
        out += (i ? ",\n    " : "\n    ") + j.dump();
    }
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
