// make_sounds ASSETS_FOLDER: synthesises the match's sounds, the menu's click and the anthem
// into ASSETS_FOLDER/sounds as 22050 Hz, 16-bit mono PCM WAV files.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "tools/common/program.h"
#include "tools/common/random.h"
#include "tools/common/wav_file.h"

namespace tools {

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718F;

float SmoothStepF(float e0, float e1, float v) {
    const float t = std::clamp((v - e0) / (e1 - e0), 0.0F, 1.0F);
    return t * t * (3.0F - 2.0F * t);
}

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0F);
}

// A two-pole resonant band-pass (constant peak gain), run over the samples in place.
class BandPass {
public:
    BandPass(float centreHz, float q) {
        const float w = kTwoPi * centreHz / static_cast<float>(kRate);
        const float alpha = std::sin(w) / (2.0F * q);
        const float a0 = 1.0F + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0F * std::cos(w) / a0;
        a2_ = (1.0F - alpha) / a0;
    }
    float Step(float x) {
        const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void Normalise(std::vector<float>& s, float peak) {
    float m = 0.0F;
    for (const float v : s) m = std::max(m, std::abs(v));
    if (m <= 0.0F) return;
    for (float& v : s) v *= peak / m;
}

// Fades the first and last `seconds` so that a one-shot starts and ends on silence.
void Edges(std::vector<float>& s, float in, float out) {
    const auto n = s.size();
    const auto ni = static_cast<std::size_t>(in * kRate);
    const auto no = static_cast<std::size_t>(out * kRate);
    for (std::size_t i = 0; i < ni && i < n; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(ni);
    for (std::size_t i = 0; i < no && i < n; ++i) s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(no);
}

// A knock of wood: a few decaying partials and a short burst of filtered noise.
void AddKnock(std::vector<float>& s, float at, float pitch, float gain, float decay, Random& r) {
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const float partials[] = {1.0F, 2.31F, 3.87F, 5.4F};
    const float weights[] = {1.0F, 0.6F, 0.35F, 0.2F};
    BandPass click(pitch * 3.0F, 1.2F);
    for (std::size_t i = start; i < s.size(); ++i) {
        const float t = static_cast<float>(i - start) / kRate;
        float v = 0.0F;
        for (int k = 0; k < 4; ++k) {
            v += weights[k] * std::sin(kTwoPi * pitch * partials[k] * t) *
                 std::exp(-t * decay * (1.0F + 0.7F * static_cast<float>(k)));
        }
        const float noise = click.Step(r.Range(-1.0F, 1.0F)) * std::exp(-t * 180.0F) * 2.5F;
        s[i] += gain * (0.7F * v + noise);
        if (t > 8.0F / decay) break;
    }
}

// ~0.15 s: the crack of ball on willow.
std::vector<float> Bat() {
    Random r(101);
    std::vector<float> s = Silence(0.15F);
    AddKnock(s, 0.0F, 1180.0F, 1.0F, 55.0F, r);
    AddKnock(s, 0.0F, 610.0F, 0.5F, 38.0F, r);
    // The sharp edge of the impact: a very short, bright burst.
    BandPass snap(3800.0F, 0.9F);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] += snap.Step(r.Range(-1.0F, 1.0F)) * 3.0F * std::exp(-t * 400.0F);
    }
    Normalise(s, 0.9F);
    Edges(s, 0.0005F, 0.02F);
    return s;
}

// ~0.4 s: stumps and bails clattering.
std::vector<float> Wicket() {
    Random r(202);
    std::vector<float> s = Silence(0.4F);
    AddKnock(s, 0.0F, 820.0F, 1.0F, 30.0F, r);
    AddKnock(s, 0.012F, 1010.0F, 0.8F, 34.0F, r);
    AddKnock(s, 0.03F, 690.0F, 0.7F, 28.0F, r);
    // The bails landing and bouncing: higher, lighter taps.
    const float taps[] = {0.11F, 0.17F, 0.215F, 0.26F, 0.3F, 0.33F};
    for (int i = 0; i < 6; ++i)
        AddKnock(s, taps[i], r.Range(1500.0F, 2300.0F), 0.45F - 0.05F * static_cast<float>(i), 70.0F, r);
    Normalise(s, 0.9F);
    Edges(s, 0.0005F, 0.05F);
    return s;
}

// Crowd voices: noise through a bank of band-passes at voice-like formants, each band
// swelling with its own slow wobble.
std::vector<float> Voices(std::size_t n, std::uint64_t seed, float brightness) {
    Random r(seed);
    std::vector<float> out(n, 0.0F);
    struct Band {
        BandPass filter;
        float gain;
        float rate;
        float phase;
    };
    std::vector<Band> bands;
    const float centres[] = {320.0F, 480.0F, 700.0F, 950.0F, 1250.0F, 1700.0F, 2400.0F};
    for (const float c : centres) {
        bands.push_back({BandPass(c * r.Range(0.95F, 1.05F), 2.5F),
                         (c > 1200.0F ? brightness : 1.0F) * r.Range(0.6F, 1.0F), r.Range(0.6F, 2.2F),
                         r.Range(0.0F, kTwoPi)});
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float white = r.Range(-1.0F, 1.0F);
        float v = 0.0F;
        for (Band& b : bands)
            v += b.filter.Step(white) * b.gain * (0.75F + 0.25F * std::sin(kTwoPi * b.rate * t + b.phase));
        out[i] = v;
    }
    return out;
}

// ~2.5 s: a cheer that swells and fades, with claps.
std::vector<float> Cheer() {
    Random r(303);
    std::vector<float> s = Voices(static_cast<std::size_t>(2.5F * kRate), 304, 1.3F);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float swell = SmoothStepF(0.0F, 0.45F, t) * (1.0F - SmoothStepF(1.2F, 2.5F, t));
        s[i] *= swell * (1.0F + 0.15F * std::sin(kTwoPi * 3.1F * t));
    }
    Normalise(s, 0.6F);
    // Claps: short bright bursts scattered through the middle.
    for (int k = 0; k < 46; ++k) {
        const float at = r.Range(0.25F, 2.1F);
        const float gain = r.Range(0.12F, 0.3F) * (1.0F - SmoothStepF(1.4F, 2.2F, at));
        BandPass clap(r.Range(1400.0F, 2600.0F), 1.1F);
        const std::size_t start = static_cast<std::size_t>(at * kRate);
        for (std::size_t i = start; i < s.size() && i < start + kRate / 25; ++i) {
            const float t = static_cast<float>(i - start) / kRate;
            s[i] += gain * clap.Step(r.Range(-1.0F, 1.0F)) * 4.0F * std::exp(-t * 160.0F);
        }
    }
    Normalise(s, 0.85F);
    Edges(s, 0.01F, 0.1F);
    return s;
}

// ~4 s: a murmur that loops without a seam: the tail is cross-faded into the head.
std::vector<float> Crowd() {
    const auto n = static_cast<std::size_t>(4.0F * kRate);
    const auto fade = static_cast<std::size_t>(0.5F * kRate);
    std::vector<float> raw = Voices(n + fade, 405, 0.6F);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        raw[i] *= 0.85F + 0.15F * std::sin(kTwoPi * 0.5F * t);  // a 2-second breath, whole in the loop
    }
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = raw[i];
    // Sample n continues from n-1 as raw[n] would: blend raw[n..n+fade) over the first samples.
    for (std::size_t i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        s[i] = raw[i] * std::sin(t * kTwoPi * 0.25F) + raw[n + i] * std::cos(t * kTwoPi * 0.25F);
    }
    Normalise(s, 0.5F);
    return s;
}

// ~0.05 s: a soft click for the menu's buttons: a short bright tick over a low, muffled knock.
std::vector<float> Click() {
    Random r(606);
    std::vector<float> s = Silence(0.05F);
    BandPass tick(3200.0F, 1.4F);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = 0.5F * std::sin(kTwoPi * 1900.0F * t) * std::exp(-t * 260.0F) +
               0.6F * std::sin(kTwoPi * 520.0F * t) * std::exp(-t * 140.0F) +
               1.6F * tick.Step(r.Range(-1.0F, 1.0F)) * std::exp(-t * 700.0F);
    }
    Normalise(s, 0.55F);
    Edges(s, 0.0003F, 0.015F);
    return s;
}

// The anthem: a march-like tune in B-flat major, brass over sustained strings, at 80 beats a
// minute; eight bars of four beats (24 s), opening on a timpani roll and closing on a V–I
// cadence. The hall's echo that rings past the end is folded back onto the start, so the
// piece loops without a seam.
constexpr float kBeat = 0.75F;
constexpr int kAnthemBeats = 32;

float MidiHz(float note) { return 440.0F * std::pow(2.0F, (note - 69.0F) / 12.0F); }

// One sustained note of additive partials. `brightness` 0..1 sets how fast the upper partials
// fall away; the partials swell in with the attack and fade over `release` seconds after the end.
struct Voice {
    int partials;
    float brightness;
    float attack;
    float release;
    float vibrato;  // depth as a fraction of the pitch
    bool brassy;    // the upper partials come in a little after the lower, as a horn speaks
};

void AddNote(std::vector<float>& s, float at, float length, float note, float gain, const Voice& v) {
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const float total = length + v.release;
    const std::size_t count = static_cast<std::size_t>(total * kRate);
    const float hz = MidiHz(note);
    std::vector<float> phases(static_cast<std::size_t>(v.partials), 0.0F);
    for (std::size_t i = 0; i < count && start + i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float rise = SmoothStepF(0.0F, v.attack, t);
        const float fall = t < length ? 1.0F : 1.0F - SmoothStepF(length, total, t);
        const float env = rise * fall * (1.0F - 0.12F * SmoothStepF(0.0F, length + 0.01F, t));
        const float wobble = 1.0F + v.vibrato * std::sin(kTwoPi * 5.2F * t) * SmoothStepF(0.15F, 0.5F, t);
        float value = 0.0F;
        for (int k = 1; k <= v.partials; ++k) {
            const float f = hz * static_cast<float>(k) * wobble;
            if (f > 0.45F * kRate) break;
            float& phase = phases[static_cast<std::size_t>(k - 1)];
            phase += kTwoPi * f / kRate;
            if (phase > kTwoPi) phase -= kTwoPi;
            float weight = std::exp(-static_cast<float>(k - 1) * (1.0F - v.brightness) * 0.9F) / static_cast<float>(k);
            if (v.brassy) weight *= SmoothStepF(0.0F, v.attack * (0.6F + 0.25F * static_cast<float>(k)), t);
            value += weight * std::sin(phase);
        }
        s[start + i] += gain * env * value;
    }
}

// A timpani stroke: the drum's inharmonic modes and a soft thump of the mallet.
void AddTimpani(std::vector<float>& s, float at, float note, float gain, Random& r) {
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const float hz = MidiHz(note);
    const float modes[] = {1.0F, 1.5F, 1.98F, 2.44F};
    const float weights[] = {1.0F, 0.5F, 0.3F, 0.15F};
    BandPass thump(hz * 2.0F, 1.0F);
    for (std::size_t i = 0; i < static_cast<std::size_t>(2.0F * kRate) && start + i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.0F;
        for (int k = 0; k < 4; ++k)
            v += weights[k] * std::sin(kTwoPi * hz * modes[k] * t) *
                 std::exp(-t * (2.2F + 2.5F * static_cast<float>(k)));
        v += 1.5F * thump.Step(r.Range(-1.0F, 1.0F)) * std::exp(-t * 60.0F);
        s[start + i] += gain * v * SmoothStepF(0.0F, 0.004F, t);
    }
}

// A hall: four parallel comb filters and two all-passes over the dry sound, mixed in at `wet`.
std::vector<float> Hall(const std::vector<float>& dry, float wet) {
    const int combs[] = {1116, 1188, 1277, 1356};
    const int passes[] = {556, 441};
    std::vector<float> out(dry.size(), 0.0F);
    for (const int length : combs) {
        std::vector<float> line(static_cast<std::size_t>(length), 0.0F);
        std::size_t at = 0;
        float low = 0.0F;
        for (std::size_t i = 0; i < dry.size(); ++i) {
            const float y = line[at];
            low = 0.7F * y + 0.3F * low;  // the walls soak up the highs
            line[at] = dry[i] + 0.8F * low;
            out[i] += 0.25F * y;
            at = (at + 1) % line.size();
        }
    }
    for (const int length : passes) {
        std::vector<float> line(static_cast<std::size_t>(length), 0.0F);
        std::size_t at = 0;
        for (float& v : out) {
            const float b = line[at];
            line[at] = v + 0.5F * b;
            v = b - 0.5F * line[at];
            at = (at + 1) % line.size();
        }
    }
    for (std::size_t i = 0; i < dry.size(); ++i) out[i] = dry[i] + wet * out[i];
    return out;
}

std::vector<float> Anthem() {
    Random r(707);
    const float length = kBeat * static_cast<float>(kAnthemBeats);
    const float tail = 2.5F;
    std::vector<float> s = Silence(length + tail);
    const Voice strings{10, 0.55F, 0.35F, 0.6F, 0.004F, false};
    const Voice brass{14, 0.75F, 0.07F, 0.18F, 0.0025F, true};
    const Voice horn{8, 0.45F, 0.09F, 0.25F, 0.0F, true};
    const Voice tuba{6, 0.4F, 0.08F, 0.3F, 0.0F, true};
    // Chords, two beats each from the second bar (MIDI notes: a bass and three upper tones).
    struct Chord {
        float bass;
        float tones[3];
    };
    const Chord kBb{46.0F, {58.0F, 62.0F, 65.0F}};
    const Chord kEb{51.0F, {58.0F, 63.0F, 67.0F}};
    const Chord kF{53.0F, {57.0F, 60.0F, 65.0F}};
    const Chord kF7{53.0F, {57.0F, 63.0F, 65.0F}};
    const Chord kGm{55.0F, {58.0F, 62.0F, 67.0F}};
    const Chord kCm{48.0F, {60.0F, 63.0F, 67.0F}};
    const Chord chords[] = {kBb, kBb, kEb, kBb, kCm, kF7, kEb, kBb, kGm, kEb, kF, kF7, kBb};
    // The opening bar: the tonic swelling in the strings under a timpani roll.
    for (const float note : {46.0F, 58.0F, 62.0F, 65.0F})
        AddNote(s, 0.0F, kBeat * 3.6F, note, note < 50.0F ? 0.16F : 0.07F, Voice{10, 0.5F, 2.2F, 0.5F, 0.004F, false});
    for (float t = 0.0F; t < kBeat * 3.2F; t += 0.055F) {
        const float swell = 0.15F + 0.85F * SmoothStepF(0.0F, kBeat * 3.2F, t);
        AddTimpani(s, t + r.Range(-0.004F, 0.004F), 34.0F, 0.08F * swell * r.Range(0.8F, 1.1F), r);
    }
    AddTimpani(s, kBeat * 3.5F, 34.0F, 0.5F, r);
    for (int i = 0; i < 13; ++i) {
        const float at = kBeat * (4.0F + 2.0F * static_cast<float>(i));
        const float hold = kBeat * (i == 12 ? 3.6F : 2.0F);  // the last chord holds to the end
        const Chord& c = chords[i];
        AddNote(s, at, hold, c.bass - 12.0F, 0.13F, tuba);
        AddNote(s, at, hold, c.bass, 0.09F, strings);
        for (const float tone : c.tones) AddNote(s, at, hold, tone, 0.055F, strings);
        for (const float tone : c.tones) AddNote(s, at + 0.01F, hold * 0.95F, tone - 12.0F, 0.03F, horn);
    }
    // The tune, bar by bar (note, beats); the brass carries it, a horn an octave below.
    const float tune[][2] = {
        {65, 1},    {70, 1.5F}, {72, 0.5F}, {74, 1},  // bar 2
        {75, 1},    {74, 1},    {72, 1},    {70, 1},  // bar 3
        {72, 1.5F}, {74, 0.5F}, {75, 1},    {77, 1},  // bar 4
        {79, 2},    {77, 2},                          // bar 5
        {74, 1},    {75, 1},    {77, 1},    {74, 1},  // bar 6
        {72, 1.5F}, {70, 0.5F}, {72, 1},    {69, 1},  // bar 7
        {70, 3.4F},                                   // bar 8: home
    };
    float beat = 4.0F;  // the tune enters with the second bar
    for (const auto& n : tune) {
        const float at = kBeat * beat;
        const float hold = kBeat * n[1] * 0.94F;
        AddNote(s, at, hold, n[0], 0.16F, brass);
        AddNote(s, at, hold, n[0] - 12.0F, 0.07F, horn);
        beat += n[1];
    }
    // The cadence: timpani on the dominant and the tonic, and a final stroke with the last chord.
    AddTimpani(s, kBeat * 24.0F, 34.0F, 0.35F, r);
    AddTimpani(s, kBeat * 26.0F, 29.0F, 0.35F, r);
    AddTimpani(s, kBeat * 27.0F, 29.0F, 0.3F, r);
    AddTimpani(s, kBeat * 28.0F, 34.0F, 0.55F, r);
    std::vector<float> wet = Hall(s, 0.35F);
    // Fold what rings past the end back onto the start, then keep the loop's length.
    const auto n = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = n; i < wet.size(); ++i) wet[i - n] += wet[i];
    wet.resize(n);
    Normalise(wet, 0.85F);
    return wet;
}

}  // namespace

}  // namespace tools

int main(int argc, char** argv) {
    return tools::RunProgram(argc, argv, [](const std::filesystem::path& assets) {
        const std::filesystem::path folder = assets / "sounds";
        tools::EnsureFolder(folder);
        tools::SaveWav(tools::Bat(), tools::kRate, (folder / "bat.wav").string());
        tools::SaveWav(tools::Cheer(), tools::kRate, (folder / "cheer.wav").string());
        tools::SaveWav(tools::Wicket(), tools::kRate, (folder / "wicket.wav").string());
        tools::SaveWav(tools::Crowd(), tools::kRate, (folder / "crowd.wav").string());
        tools::SaveWav(tools::Click(), tools::kRate, (folder / "click.wav").string());
        tools::SaveWav(tools::Anthem(), tools::kRate, (folder / "anthem.wav").string());
    });
}
