// make_sounds ASSETS_FOLDER: synthesises the match's sounds into ASSETS_FOLDER/sounds as
// 22050 Hz, 16-bit mono PCM WAV files.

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

std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0F); }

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
      v += weights[k] * std::sin(kTwoPi * pitch * partials[k] * t) * std::exp(-t * decay * (1.0F + 0.7F * static_cast<float>(k)));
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
  for (int i = 0; i < 6; ++i) AddKnock(s, taps[i], r.Range(1500.0F, 2300.0F), 0.45F - 0.05F * static_cast<float>(i), 70.0F, r);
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
    bands.push_back({BandPass(c * r.Range(0.95F, 1.05F), 2.5F), (c > 1200.0F ? brightness : 1.0F) * r.Range(0.6F, 1.0F),
                     r.Range(0.6F, 2.2F), r.Range(0.0F, kTwoPi)});
  }
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float white = r.Range(-1.0F, 1.0F);
    float v = 0.0F;
    for (Band& b : bands) v += b.filter.Step(white) * b.gain * (0.75F + 0.25F * std::sin(kTwoPi * b.rate * t + b.phase));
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
  });
}
