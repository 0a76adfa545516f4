/*
 * Deterministic random numbers and seamlessly tiling gradient noise. Rng scrambles a stepping
 * 64-bit counter. hash2 turns a lattice point and seed into 32 bits, which corner uses to pick one
 * of sixteen fixed gradients. tileNoise blends the four corners of a cell, and tileFbm sums
 * octaves of it.
 */
#include "noise.h"

#include <cmath>

namespace art {

uint64_t Rng::next()
{
    // The state only advances by a fixed step; all the mixing is done on a copy, so equal seeds
    // give equal sequences.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits, scaled by 2^-53, fill a double exactly, so 1.0 is never reached.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
// n must be positive.
int Rng::below(int n) { return int(next() % uint64_t(n)); }

static uint32_t mix32(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

uint32_t hash2(int x, int y, uint32_t seed)
{
    // y and the seed are mixed first, then folded into x, so swapping x and y changes the hash.
    return mix32(uint32_t(x) * 0x9E3779B1u ^ mix32(uint32_t(y) + seed * 0x85EBCA77u));
}

// Fixed unit gradients instead of cos/sin of a hashed angle keeps the
// result independent of the maths library.
static const double kGrad[16][2] = {
    {1.0, 0.0}, {0.92388, 0.38268}, {0.70711, 0.70711}, {0.38268, 0.92388},
    {0.0, 1.0}, {-0.38268, 0.92388}, {-0.70711, 0.70711}, {-0.92388, 0.38268},
    {-1.0, 0.0}, {-0.92388, -0.38268}, {-0.70711, -0.70711}, {-0.38268, -0.92388},
    {0.0, -1.0}, {0.38268, -0.92388}, {0.70711, -0.70711}, {0.92388, -0.38268},
};

// Wraps negatives too, e.g. wrap(-1, 4) = 3.
static int wrap(int i, int n) { return ((i % n) + n) % n; }
// Zero slope and curvature at 0 and 1, so neighbouring cells join without creases.
static double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

static double corner(int ix, int iy, double fx, double fy, uint32_t seed)
{
    const double *g = kGrad[hash2(ix, iy, seed) & 15u];
    return g[0] * fx + g[1] * fy;
}

double tileNoise(double u, double v, int periodX, int periodY, uint32_t seed)
{
    const double fu = std::floor(u), fv = std::floor(v);
    const int x0 = int(fu), y0 = int(fv);
    const double fx = u - fu, fy = v - fv;
    // Wrapping the lattice indexes makes cell periodX share its corners with cell 0, which is what
    // makes the noise tile.
    const int ax = wrap(x0, periodX), bx = wrap(x0 + 1, periodX);
    const int ay = wrap(y0, periodY), by = wrap(y0 + 1, periodY);
    const double n00 = corner(ax, ay, fx, fy, seed);
    const double n10 = corner(bx, ay, fx - 1.0, fy, seed);
    const double n01 = corner(ax, by, fx, fy - 1.0, seed);
    const double n11 = corner(bx, by, fx - 1.0, fy - 1.0, seed);
    const double sx = fade(fx), sy = fade(fy);
    const double top = n00 + (n10 - n00) * sx;
    const double bottom = n01 + (n11 - n01) * sx;
    return 1.41421 * (top + (bottom - top) * sy);
}

double tileFbm(double u, double v, int cellsX, int cellsY, int octaves,
               uint32_t seed, double gain)
{
    double sum = 0.0, amp = 1.0, norm = 0.0;
    // Doubling the cells keeps every period a whole number over the unit square, so each octave
    // still wraps. Dividing by the summed amplitudes keeps the range, e.g. 3 octaves at gain 0.5
    // give norm 1.75. octaves must be at least one.
    for (int o = 0; o < octaves; ++o) {
        sum += amp * tileNoise(u * cellsX, v * cellsY, cellsX, cellsY, seed + uint32_t(o) * 7919u);
        norm += amp;
        amp *= gain;
        cellsX *= 2;
        cellsY *= 2;
    }
    return sum / norm;
}

} // namespace art
