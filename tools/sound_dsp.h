#pragma once

// Small DSP kit for the sound generator. Every signal here lives on a circle
// of one loop length: noise is drawn once per sample of the loop, modulators
// are sums of sines with whole cycles per loop, events wrap around the end,
// and filters run over the circle twice so their state at the start is the
// state the end leaves behind. The last sample therefore flows into the first.

#include <cmath>
#include <cstdint>
#include <vector>

namespace dsp {

constexpr double kPi = 3.14159265358979323846;

// splitmix64: tiny, fast and the same on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * 0x1.0p-53; } // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int integer(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); } // [lo, hi]
    double gauss()
    {
        const double u1 = 1.0 - uniform(); // (0, 1]
        const double u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
    }

private:
    uint64_t m_state;
};

using Buf = std::vector<double>;

struct Stereo {
    explicit Stereo(size_t n) : l(n, 0.0), r(n, 0.0) {}
    size_t size() const { return l.size(); }
    Buf l, r;
};

inline Buf noise(size_t n, Rng &rng)
{
    Buf b(n);
    for (double &v : b)
        v = rng.gauss();
    return b;
}

// RBJ biquad, transposed direct form II.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;

    double operator()(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

    static Biquad make(double sr, double f, double q, int kind)
    {
        const double w = 2 * kPi * f / sr, c = std::cos(w), a = std::sin(w) / (2 * q);
        const double a0 = 1 + a;
        Biquad bq;
        if (kind == 0) { // low-pass
            bq.b0 = bq.b2 = (1 - c) / 2 / a0;
            bq.b1 = (1 - c) / a0;
        } else if (kind == 1) { // high-pass
            bq.b0 = bq.b2 = (1 + c) / 2 / a0;
            bq.b1 = -(1 + c) / a0;
        } else { // band-pass, 0 dB peak
            bq.b0 = a / a0;
            bq.b1 = 0;
            bq.b2 = -a / a0;
        }
        bq.a1 = -2 * c / a0;
        bq.a2 = (1 - a) / a0;
        return bq;
    }
    static Biquad lowpass(double sr, double f, double q = 0.7071) { return make(sr, f, q, 0); }
    static Biquad highpass(double sr, double f, double q = 0.7071) { return make(sr, f, q, 1); }
    static Biquad bandpass(double sr, double f, double q) { return make(sr, f, q, 2); }
};

// Runs a stateful per-sample filter f(x, i) over a periodic signal: the first
// pass only settles the filter's state, the second writes the output.
template <typename F> void circular(Buf &x, F f)
{
    for (size_t i = 0; i < x.size(); ++i)
        f(x[i], i);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = f(x[i], i);
}

template <typename... Filters> void filterChain(Buf &x, Filters... filters)
{
    circular(x, [&](double v, size_t) {
        ((v = filters(v)), ...);
        return v;
    });
}

// White noise through a chain of filters, settled on the circle.
template <typename... Filters> Buf filteredNoise(size_t n, Rng &rng, Filters... filters)
{
    Buf b = noise(n, rng);
    filterChain(b, filters...);
    return b;
}

// Topology-preserving state-variable filter, for cut-offs that move per sample.
struct Svf {
    double ic1 = 0, ic2 = 0;
    // mode 0 low-pass, 1 band-pass (0 dB peak), 2 high-pass
    double operator()(double x, double sr, double f, double q, int mode)
    {
        const double g = std::tan(kPi * std::min(f, sr * 0.45) / sr), k = 1.0 / q;
        const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const double v3 = x - ic2, v1 = a1 * ic1 + a2 * v3, v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return mode == 0 ? v2 : mode == 1 ? k * v1 : x - k * v1 - v2;
    }
};

// A smooth random modulator in [-1, 1]: sines with kMin..kMax whole cycles per
// loop, amplitudes falling as 1/k, random phases.
inline Buf lfo(size_t n, Rng &rng, int kMin, int kMax)
{
    Buf b(n, 0.0);
    for (int k = kMin; k <= kMax; ++k) {
        const double amp = 1.0 / k, phase = rng.range(0, 2 * kPi), w = 2 * kPi * k / double(n);
        for (size_t i = 0; i < n; ++i)
            b[i] += amp * std::sin(w * double(i) + phase);
    }
    double peak = 1e-12;
    for (double v : b)
        peak = std::max(peak, std::abs(v));
    for (double &v : b)
        v /= peak;
    return b;
}

// Adds a mono event at start (wrapping around the loop), panned -1..1 at equal power.
inline void addEvent(Stereo &out, size_t start, const Buf &ev, double gain, double pan)
{
    const double angle = (pan + 1) * kPi / 4, gl = gain * std::cos(angle), gr = gain * std::sin(angle);
    const size_t n = out.size();
    for (size_t i = 0; i < ev.size(); ++i) {
        const size_t j = (start + i) % n;
        out.l[j] += gl * ev[i];
        out.r[j] += gr * ev[i];
    }
}

// A mid signal with a side signal mixed in for width.
inline void addMidSide(Stereo &out, const Buf &mid, const Buf &side, double width)
{
    for (size_t i = 0; i < out.size(); ++i) {
        out.l[i] += mid[i] + width * side[i];
        out.r[i] += mid[i] - width * side[i];
    }
}

// Raised-cosine attack and release around a held middle, 0..1.
inline double envelope(double t, double dur, double attack, double release)
{
    if (t < 0 || t > dur)
        return 0;
    if (t < attack)
        return 0.5 - 0.5 * std::cos(kPi * t / attack);
    if (t > dur - release)
        return 0.5 - 0.5 * std::cos(kPi * (dur - t) / release);
    return 1;
}

} // namespace dsp
