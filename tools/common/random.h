#pragma once
// A seeded random generator and tiling value noise, so that every asset comes out the same
// on every run and machine.

#include <cstdint>

namespace tools {

// PCG32: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed);
    std::uint32_t Next();
    // Uniform in [0, 1).
    float Unit();
    // Uniform in [lo, hi).
    float Range(float lo, float hi);
    // Uniform integer in [lo, hi].
    int Int(int lo, int hi);

private:
    std::uint64_t state_;
};

// Value noise on a lattice that repeats every `periodX` cells in x and `periodY` in y, so a
// picture made of whole periods tiles seamlessly. Values in [0, 1].
class TilingNoise {
public:
    TilingNoise(std::uint32_t seed, int period) : TilingNoise(seed, period, period) {}
    TilingNoise(std::uint32_t seed, int periodX, int periodY);
    // Smooth noise at (x, y) in lattice cells.
    float At(float x, float y) const;
    // Sum of `octaves` layers, each twice as fine and half as strong; the finer layers keep
    // tiling because their periods double too. Values in [0, 1].
    float Fractal(float x, float y, int octaves) const;

private:
    float Lattice(int x, int y, int periodX, int periodY) const;
    float AtPeriod(float x, float y, int periodX, int periodY) const;

    std::uint32_t seed_;
    int periodX_;
    int periodY_;
};

}  // namespace tools
