#pragma once
#include <cstdint>

namespace art {

// Small deterministic generator (splitmix64): same sequence on every
// platform, unlike std:: distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint64_t next();
    double uniform();                      // [0, 1)
    double range(double lo, double hi);    // [lo, hi)
    int below(int n);                      // [0, n)

private:
    uint64_t m_state;
};

uint32_t hash2(int x, int y, uint32_t seed);

// Gradient noise in about [-1, 1] that repeats every periodX x periodY
// lattice cells, so textures built from it tile without seams.
double tileNoise(double u, double v, int periodX, int periodY, uint32_t seed);

// Sum of octaves of tileNoise over a unit square: u, v in [0, 1) wrap around.
// cellsX/cellsY set the coarsest lattice; each octave doubles it.
double tileFbm(double u, double v, int cellsX, int cellsY, int octaves,
               uint32_t seed, double gain = 0.5);

} // namespace art
