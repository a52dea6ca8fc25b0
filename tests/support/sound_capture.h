#pragma once
// What the program is heard to play: SDL's disk audio driver writes every buffer the mixer
// plays to a file, at the pace a sound card would take them, and a test reads it back as the
// device's 16-bit stereo samples. A sound clip converted as the device converts it can then be
// looked for in what was heard: where it begins, how closely the heard samples follow it and
// at what loudness. Header-only; for tests that link the engine's sound.

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"

namespace engine::testing {

// The device's format, as AudioDevice opens it.
inline constexpr int kHeardRate = 44100;
inline constexpr int kHeardChannels = 2;
inline constexpr int64_t kHeardBuffer = 1024;  // sample frames the device mixes at a time
inline constexpr int64_t kHeardFrameBytes = kHeardChannels * 2;

// While it lives, the sound device plays into `file` (opened anew at its next use, as at a
// program's start); at its end the device is closed and the driver is the machine's again.
class SoundCapture {
public:
    explicit SoundCapture(std::filesystem::path file) : file_(std::move(file)) {
        AudioDevice::Close();
        std::filesystem::remove(file_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~SoundCapture() {
        AudioDevice::Close();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        AudioListener::Pause(false);
    }
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;

    // Whether the open device plays in the format the samples are read in.
    static bool DeviceAsExpected() {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        return Mix_QuerySpec(&rate, &format, &channels) != 0 && rate == kHeardRate && format == AUDIO_S16SYS &&
               channels == kHeardChannels;
    }
    // Sample frames in the file so far (the driver's last buffer or two may still be on
    // their way to it).
    int64_t FramesSoFar() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(file_, error);
        return error ? 0 : static_cast<int64_t>(size) / kHeardFrameBytes;
    }
    // Closes the device, so that its last buffers reach the file, and answers every sample
    // heard, interleaved left and right.
    std::vector<int16_t> Finish() const {
        AudioDevice::Close();
        std::ifstream in(file_, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
        return samples;
    }

private:
    std::filesystem::path file_;
};

// `clip`, or its first `seconds` (all of it when 0), as the device plays it at full volume:
// converted by SDL to the device's rate, format and channels.
inline std::vector<int16_t> AsPlayed(const AudioClip& clip, double seconds = 0) {
    std::vector<float> samples = clip.Samples();
    if (seconds > 0) {
        const auto frames = static_cast<size_t>(seconds * clip.Frequency());
        samples.resize(std::min(samples.size(), frames * static_cast<size_t>(clip.Channels())));
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.Channels()), clip.Frequency(),
                                                 AUDIO_S16SYS, kHeardChannels, kHeardRate);
    std::vector<int16_t> played;
    if (!stream) return played;
    SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    SDL_AudioStreamFlush(stream);
    played.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
    const int got = SDL_AudioStreamGet(stream, played.data(), static_cast<int>(played.size() * sizeof(int16_t)));
    played.resize(got > 0 ? static_cast<size_t>(got) / sizeof(int16_t) : 0);
    SDL_FreeAudioStream(stream);
    return played;
}

// The first sample frame at or after `from` where something is heard; -1 when nothing is.
inline int64_t FirstSound(const std::vector<int16_t>& heard, int64_t from) {
    for (auto i = static_cast<size_t>(std::max<int64_t>(from, 0) * kHeardChannels); i < heard.size(); ++i)
        if (heard[i] != 0) return static_cast<int64_t>(i) / kHeardChannels;
    return -1;
}

// Whether nothing is heard from sample frame `from` up to `to`.
inline bool SilentBetween(const std::vector<int16_t>& heard, int64_t from, int64_t to) {
    const int64_t first = FirstSound(heard, from);
    return first < 0 || first >= to;
}

// Where a clip was heard: the sample frame it begins at, the correlation of the heard
// samples with it there (1: the same waveform) and the loudness it was heard at (the
// heard samples' share of the clip's).
struct ClipHeard {
    int64_t at = -1;
    double correlation = 0.0;
    double gain = 0.0;
};

// The best match of `clip` (as AsPlayed gives it) in `heard`, beginning at a sample frame
// from `from` to `to`.
inline ClipHeard FindClip(const std::vector<int16_t>& heard, const std::vector<int16_t>& clip, int64_t from,
                          int64_t to) {
    ClipHeard best;
    double clipEnergy = 0.0;
    for (int16_t c : clip) clipEnergy += static_cast<double>(c) * c;
    if (clipEnergy == 0.0) return best;
    for (int64_t at = std::max<int64_t>(from, 0); at <= to; ++at) {
        const auto first = static_cast<size_t>(at * kHeardChannels);
        if (first + clip.size() > heard.size()) break;
        double product = 0.0, heardEnergy = 0.0;
        for (size_t i = 0; i < clip.size(); ++i) {
            const double h = heard[first + i];
            product += h * clip[i];
            heardEnergy += h * h;
        }
        if (heardEnergy == 0.0) continue;
        const double correlation = product / std::sqrt(heardEnergy * clipEnergy);
        if (correlation > best.correlation) best = {at, correlation, product / clipEnergy};
    }
    return best;
}

// Steps frames at the pace of the real clock, as a window's frame loop does, so that the
// device plays each sound through before the game takes it for over.
class RealTimePace {
public:
    // Waits until `frames` frames of `seconds` each have passed since the pace began.
    void WaitFor(int64_t frames, double seconds) const {
        std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(static_cast<double>(frames) * seconds)));
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine::testing
