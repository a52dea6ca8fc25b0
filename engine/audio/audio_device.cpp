/*
 * Plays clips on SDL_mixer channels, with one State shared by all functions. Open has to succeed
 * first; until then Play returns -1 and the other channel calls do nothing. Play converts the clip
 * to the device's format and pitch through a cache, takes a free slot and starts the channel of
 * the same number. A slot stays taken after its sound has ended, until Release or Close frees it.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef CRICKET_AUDIO_QUIET_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"

namespace engine {
namespace {

using Buffer = std::vector<Uint8>;

struct Slot {
    bool used = false;
    Mix_Chunk* chunk = nullptr;          // a view into `buffer`, freed with the slot
    std::shared_ptr<const Buffer> buffer;  // kept while the channel may read it
};

struct State {
    // Set by the first Open whatever its outcome, so a failure is not retried until Close resets
    // it.
    bool tried = false;
    bool open = false;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Clips converted to the device's format, by clip id and pitch in thousandths.
    std::map<std::pair<ObjectId, long>, std::shared_ptr<const Buffer>> converted;
    // The index is the mixer's channel number, so this grows together with Mix_AllocateChannels.
    std::vector<Slot> slots;
};

// Never destroyed: the device's thread may still read buffers while the program exits.
State& S() {
    static State* state = new State;
    return *state;
}

#ifdef CRICKET_AUDIO_QUIET_ALSA
// Drops ALSA's own messages: a missing card is reported once, on the log, by Open.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// Bytes per frame on the device: 16-bit stereo gives 16 / 8 * 2 = 4. It needs the values Open
// stores, since it is 0 before that.
int FrameBytes() { return SDL_AUDIO_BITSIZE(S().format) / 8 * S().channels; }

// Returns the clip resampled for the device, or null when SDL fails. The result is shared between
// the cache and the slots that play it, so dropping a cache entry does not take the data from a
// sounding channel.
std::shared_ptr<const Buffer> Converted(const AudioClip& clip, float pitch) {
    State& s = S();
    // Drops the buffers of destroyed clips first, so the cache does not keep growing with them.
    for (auto it = s.converted.begin(); it != s.converted.end();)
        it = Object::IsAlive(it->first.first) ? std::next(it) : s.converted.erase(it);
    // Pitches that round to the same thousandth share a buffer: 1.5 and 1.5001 both give 1500.
    auto key = std::make_pair(clip.InstanceId(), std::lround(pitch * 1000.0f));
    if (auto it = s.converted.find(key); it != s.converted.end()) return it->second;
    // Claiming a rate `pitch` times the clip's makes the resampler speed it up or slow it down.
    int rate = std::max(1, static_cast<int>(std::lround(clip.Frequency() * static_cast<double>(pitch))));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.Channels()), rate, s.format,
                           static_cast<Uint8>(s.channels), s.frequency);
    if (!stream) return nullptr;
    auto buffer = std::make_shared<Buffer>();
    const auto& samples = clip.Samples();
    bool ok = samples.empty() ||
              SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float))) == 0;
    if (ok) {
        SDL_AudioStreamFlush(stream);
        buffer->resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        int got = SDL_AudioStreamGet(stream, buffer->data(), static_cast<int>(buffer->size()));
        ok = got >= 0;
        if (ok) buffer->resize(static_cast<size_t>(got) - static_cast<size_t>(got) % FrameBytes());
    }
    SDL_FreeAudioStream(stream);
    if (!ok) return nullptr;
    s.converted.emplace(key, buffer);
    return buffer;
}

// Finds a free slot without marking it; Play does that once the channel has started. When all 16
// are taken the count doubles to 32 and slot 16 is returned.
int TakeSlot() {
    State& s = S();
    for (size_t i = 0; i < s.slots.size(); ++i)
        if (!s.slots[i].used) return static_cast<int>(i);
    size_t grown = std::max<size_t>(16, s.slots.size() * 2);
    Mix_AllocateChannels(static_cast<int>(grown));
    int first = static_cast<int>(s.slots.size());
    s.slots.resize(grown);
    return first;
}

}  // namespace

bool AudioDevice::Open() {
    State& s = S();
    if (s.tried) return s.open;
    s.tried = true;
#ifdef CRICKET_AUDIO_QUIET_ALSA
    snd_lib_error_set_handler(QuietAlsa);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "); sounds play silently");
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(std::string("Audio: no sound device (") + Mix_GetError() + "); sounds play silently");
        // Undoes the SDL_InitSubSystem above, as SDL counts these calls.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channels = 0;
    // The device may open with other values than those asked for, and Converted has to produce
    // what it really uses.
    Mix_QuerySpec(&s.frequency, &s.format, &channels);
    s.channels = channels;
    // SDL_mixer marks a paused channel with the tick count, so a pause in SDL's first
    // millisecond would read as none.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    s.slots.assign(16, Slot{});
    Mix_AllocateChannels(16);
    s.open = true;
    return true;
}

bool AudioDevice::IsOpen() { return S().open; }

void AudioDevice::Close() {
    State& s = S();
    if (s.open) {
        // Release needs the device still open, and it halts each channel before the buffers are
        // dropped below.
        for (size_t i = 0; i < s.slots.size(); ++i)
            if (s.slots[i].used) Release(static_cast<int>(i));
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.slots.clear();
    // The next device may have another format or rate, so these buffers could not be reused.
    s.converted.clear();
    s.open = false;
    s.tried = false;
}

int AudioDevice::Play(const AudioClip& clip, double from, float pitch, bool loop, float volume) {
    State& s = S();
    // Written as a negation so that a NaN pitch is refused too.
    if (!s.open || !(pitch > 0.0f)) return -1;
    auto buffer = Converted(clip, pitch);
    if (!buffer) return -1;
    const size_t frameBytes = static_cast<size_t>(FrameBytes());
    const size_t frames = buffer->size() / frameBytes;
    // `from` counts seconds of the clip at pitch 1, while the buffer is already sped up. Second 3
    // at pitch 2 on a 44100 Hz device is frame 3 / 2 * 44100 = 66150.
    const double at = std::max(0.0, from) / pitch * s.frequency;
    const size_t start = std::min(frames, static_cast<size_t>(at));
    if (start >= frames) return -1;
    // The chunk points into the buffer without copying it, so the buffer has to live as long as
    // the channel reads it.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(buffer->data()) + start * frameBytes,
                                         static_cast<Uint32>((frames - start) * frameBytes));
    if (!chunk) return -1;
    int channel = TakeSlot();
    // Set before playing, so the sound does not begin at the volume of the channel's previous
    // user. A volume of 0.5 becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // A chunk that starts midway holds just the tail, and looping it would leave out the
    // beginning, so it plays once. The -1 repeats without end.
    if (Mix_PlayChannel(channel, chunk, loop && start == 0 ? -1 : 0) < 0) {
        Mix_FreeChunk(chunk);
        return -1;
    }
    s.slots[static_cast<size_t>(channel)] = Slot{true, chunk, std::move(buffer)};
    return channel;
}

void AudioDevice::SetVolume(int channel, float volume) {
    // SDL_mixer takes channel -1 to mean all channels, so a -1 returned by Play must not get
    // through; SetPaused has the same guard.
    if (!S().open || channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioDevice::SetPaused(int channel, bool paused) {
    if (!S().open || channel < 0) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void AudioDevice::Release(int channel) {
    State& s = S();
    if (!s.open || channel < 0 || static_cast<size_t>(channel) >= s.slots.size()) return;
    Slot& slot = s.slots[static_cast<size_t>(channel)];
    if (!slot.used) return;
    // Halting comes first: resetting the slot may drop the last reference to the samples, and the
    // mixer must have stopped reading them.
    Mix_HaltChannel(channel);
    Mix_FreeChunk(slot.chunk);  // a view: frees the chunk alone, the buffer stays with the slot until here
    slot = Slot{};
}

bool AudioDevice::IsSounding(int channel) {
    State& s = S();
    if (!s.open || channel < 0 || static_cast<size_t>(channel) >= s.slots.size()) return false;
    // Mix_Playing ignores pauses, so a paused channel counts as sounding. A sound that has run out
    // gives false while its slot is still taken.
    return s.slots[static_cast<size_t>(channel)].used && Mix_Playing(channel) != 0;
}

int AudioDevice::ChannelsInUse() {
    return static_cast<int>(std::count_if(S().slots.begin(), S().slots.end(), [](const Slot& s) { return s.used; }));
}

}  // namespace engine
