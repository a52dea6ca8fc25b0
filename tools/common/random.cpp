/*
 * Turns seeds into repeatable numbers by integer arithmetic, in sequence or by position. The
 * generator advances one 64-bit state with every draw, so results depend on the order and number
 * of draws. The noise changes no state: it hashes lattice corners, blends between them and sums
 * layers, so a point gives the same value in any order of calls.
 */
#include "tools/common/random.h"

#include <cmath>

namespace tools {

Random::Random(std::uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) { Next(); }

std::uint32_t Random::Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<std::uint32_t>(old >> 59U);
    // The mask turns a shift of 32, undefined in C++, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

float Random::Unit() { return static_cast<float>(Next() >> 8U) / 16777216.0F; }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

// Needs hi >= lo; Int(0, 9) takes the draw modulo 10.
int Random::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1)); }

TilingNoise::TilingNoise(std::uint32_t seed, int periodX, int periodY)
    : seed_(seed), periodX_(periodX), periodY_(periodY) {}

float TilingNoise::Lattice(int x, int y, int periodX, int periodY) const {
    // The second remainder keeps negative cells in range: with period 4, cell -1 gives -1 + 4 = 3.
    const auto px = static_cast<std::uint32_t>(((x % periodX) + periodX) % periodX);
    const auto py = static_cast<std::uint32_t>(((y % periodY) + periodY) % periodY);
    std::uint32_t h =
        px * 374761393U + py * 668265263U + seed_ * 2246822519U + static_cast<std::uint32_t>(periodX) * 31U;
    h = (h ^ (h >> 13U)) * 1274126177U;
    h ^= h >> 16U;
    return static_cast<float>(h & 0xFFFFFFU) / 16777215.0F;
}

float TilingNoise::AtPeriod(float x, float y, int periodX, int periodY) const {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    float tx = x - fx;
    float ty = y - fy;
    // Easing the fractions makes the slope zero at the lattice lines, which hides creases between
    // cells.
    tx = tx * tx * (3.0F - 2.0F * tx);
    ty = ty * ty * (3.0F - 2.0F * ty);
    const float a = Lattice(ix, iy, periodX, periodY);
    const float b = Lattice(ix + 1, iy, periodX, periodY);
    const float c = Lattice(ix, iy + 1, periodX, periodY);
    const float d = Lattice(ix + 1, iy + 1, periodX, periodY);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float TilingNoise::At(float x, float y) const { return AtPeriod(x, y, periodX_, periodY_); }

float TilingNoise::Fractal(float x, float y, int octaves) const {
    float sum = 0.0F;
    float weight = 0.5F;
    float total = 0.0F;
    int periodX = periodX_;
    int periodY = periodY_;
    float scale = 1.0F;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * AtPeriod(x * scale, y * scale, periodX, periodY);
        total += weight;
        weight *= 0.5F;
        scale *= 2.0F;
        periodX *= 2;
        periodY *= 2;
    }
    // Dividing by the weights used keeps the range: two layers weigh 0.5 + 0.25 = 0.75. At least
    // one octave is needed.
    return sum / total;
}

}  // namespace tools
