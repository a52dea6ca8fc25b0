#pragma once
// The sound fixture: WAV and Ogg Vorbis files written by the tests, a world with or
// without a sound device, tones and sources (the sound tests and the tests of sounds
// loaded by path use it).

#include <SDL_mixer.h>
#include <vorbis/vorbisenc.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>
#include "support/engine_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine::testing {

// --- files the tests write ------------------------------------------------------

inline void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}
inline void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// A RIFF WAVE file: format tag 1 (integer PCM) or 3 (float), `data` already encoded.
inline std::string Wav(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
    std::string out = "RIFF";
    Put32(out, static_cast<uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, formatTag);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * bits / 8);
    Put16(out, static_cast<uint16_t>(channels * bits / 8));
    Put16(out, bits);
    out += "data";
    Put32(out, static_cast<uint32_t>(data.size()));
    return out + data;
}

// `frames` frames of 16-bit PCM, every sample `value`.
inline std::string Pcm16(uint32_t frames, uint16_t channels, int16_t value) {
    std::string data;
    for (uint32_t i = 0; i < frames * channels; ++i) Put16(data, static_cast<uint16_t>(value));
    return data;
}

// Mono float samples encoded as an Ogg Vorbis stream.
inline std::string Ogg(const std::vector<float>& samples, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, 1, rate, 0.2f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    std::string out;
    ogg_page page;
    auto append = [&] {
        out.append(reinterpret_cast<char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codebooks);
    while (ogg_stream_flush(&stream, &page)) append();
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
    std::memcpy(buffer[0], samples.data(), samples.size() * sizeof(float));
    vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) append();
        }
    }
    while (ogg_stream_flush(&stream, &page)) append();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// --- fixture --------------------------------------------------------------------

enum class Device { None, Dummy };

// A world whose sound device fails to open (or is SDL's dummy device, which plays into
// nothing), with the global pause and volume reset around each test.
class AudioTest : public EngineTest {
protected:
    void SetUp() override { SetUpWith(Device::None); }

    void SetUpWith(Device device) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        oldDriver_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("SDL_AUDIODRIVER", device == Device::Dummy ? "dummy" : "cricket-test-no-device", 1);
        AudioDevice::Close();
        AudioListener::Pause(false);
        AudioListener::Volume(1.0f);
        AudioListener::GroupVolume(SoundGroup::Effects, 1.0f);
        AudioListener::GroupVolume(SoundGroup::Music, 1.0f);
        EngineTest::SetUp();
    }

    void TearDown() override {
        EngineTest::TearDown();
        AudioDevice::Close();
        AudioListener::Pause(false);
        AudioListener::Volume(1.0f);
        AudioListener::GroupVolume(SoundGroup::Effects, 1.0f);
        AudioListener::GroupVolume(SoundGroup::Music, 1.0f);
        if (oldDriver_)
            setenv("SDL_AUDIODRIVER", oldDriver_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    // A mono clip of `seconds` at 1000 samples a second.
    static AudioClip& Tone(float seconds, const std::string& name = "tone") {
        std::vector<float> samples(static_cast<size_t>(std::lround(seconds * 1000.0f)));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(static_cast<float>(i) * 0.3f) * 0.5f;
        return AudioClip::Create(name, std::move(samples), 1, 1000);
    }

    // A source on a new object, not playing on awake unless asked.
    static AudioSource& Source(AudioClip* clip, bool playOnEnable = false, const std::string& name = "Speaker") {
        SceneObject& sceneObject = SceneObject::Create(name);
        // Added without a clip, so nothing plays on awake; the fields count from the next enable.
        auto& s = sceneObject.AddComponent<AudioSource>();
        s.clip = clip;
        s.playOnEnable = playOnEnable;
        return s;
    }

    AudioSystem& System() { return world().AddSubsystem<AudioSystem>(); }

private:
    std::optional<std::string> oldDriver_;
};

}  // namespace engine::testing
