#pragma once
// The sound device, shared by the whole program through SDL2_mixer. It is opened on
// first use; when no device opens (no sound card, a headless machine) the reason goes
// once to the log as an information line and sound stays silent, with the same timing.
// Setting SDL_AUDIODRIVER=dummy opens a device that plays into nothing.

namespace engine {

class AudioClip;

class AudioDevice {
public:
    // Opens the device unless that was tried already; true when it is open.
    static bool Open();
    static bool IsOpen();
    // Closes the device (ending every channel); the next Open tries again.
    static void Close();

    // Plays `clip` from `from` seconds at `pitch` (> 0) and `volume` (0..1) on a channel
    // of its own; with `loop` the device repeats the whole clip. The channel, or -1
    // when there is no device.
    static int Play(const AudioClip& clip, double from, float pitch, bool loop, float volume);
    static void SetVolume(int channel, float volume);
    static void SetPaused(int channel, bool paused);
    // Ends the sound on `channel` and frees the channel.
    static void Release(int channel);
    // True while `channel` still sounds on the device.
    static bool IsSounding(int channel);
    // Channels handed out and not released.
    static int ChannelsInUse();
};

}  // namespace engine
