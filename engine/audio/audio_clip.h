#pragma once
// Sound assets: interleaved float samples in [-1, 1] with a channel count and a sample
// rate. Clips come from WAV or Ogg Vorbis files below the assets folder's
// "resources/" (AudioClip::Load, also reached through Resources::Load), or are made at
// run time from samples (generated sounds, tests).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class AudioClip : public Object {
public:
    AudioClip() = default;
    // A clip of `samples` interleaved over `channels` (1..8) at `frequency` (1..384000)
    // samples per second; raises InvalidOperation, naming the clip, on other input or
    // when the samples do not fill whole frames.
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    // A run-time clip owned by the current world until it ends (same checks as above).
    static AudioClip& Create(std::string name, std::vector<float> samples, int channels, int frequency);
    // The sound file at `path` below "resources/" (".wav" or ".ogg"; without an extension
    // both are tried), decoded once and cached until UnloadAll. nullptr, with an error
    // line naming the file, when it is missing, leaves the folder or cannot be decoded.
    static AudioClip* Load(std::string_view path);
    // Decodes the WAV or Ogg Vorbis file `file` (chosen by its extension); `shownAs` names
    // it in errors and keys the cache. nullptr, with an error on the log, on failure; a sound
    // is at most 57,600,000 samples (ten minutes of 48 kHz stereo), and a header that claims
    // more, or more bytes than the file holds, is refused before anything is reserved.
    static AudioClip* LoadFile(const std::filesystem::path& file, const std::string& shownAs);
    // Forgets every loaded clip (handles to them read empty afterwards).
    static void UnloadAll();

    const std::vector<float>& Samples() const { return samples_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // Samples per channel.
    int64_t Frames() const { return channels_ > 0 ? static_cast<int64_t>(samples_.size()) / channels_ : 0; }
    // Seconds the clip lasts at pitch 1.
    float Length() const {
        return frequency_ > 0 ? static_cast<float>(static_cast<double>(Frames()) / frequency_) : 0.0f;
    }

private:
    std::vector<float> samples_;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace engine
