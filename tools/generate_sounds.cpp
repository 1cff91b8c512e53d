// Makes the built-in ambient sounds, the end-of-period chime and the sound
// manifest. Writes 16-bit stereo WAV files into the given folder; make_sounds.sh
// encodes them. Fixed seeds and no clocks: the same bytes on every run.
//
//   generate_sounds <out-dir>
//   generate_sounds --fix-mp4 <file.m4a>   clears the muxer's time stamps

#include "sound_dsp.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

using namespace dsp;

namespace {

// Every duration-to-sample conversion, every filter and oscillator rate and the WAV header take
// their rate from this one constant; at 32000 the highest representable frequency is 16 kHz.
constexpr int kRate = 32000; // the content stays below 12 kHz; keeps the set small

// Rounds to the nearest sample rather than truncating: 0.03 s gives 960 samples, 1.9 s gives
// 60800.
size_t seconds(double s) { return size_t(std::llround(s * kRate)); }

// Poisson arrivals over the loop: every event time, in samples.
std::vector<size_t> arrivals(size_t n, double perSecond, Rng &rng)
{
    std::vector<size_t> out;
    double t = 0;
    const double len = double(n) / kRate;
    while (true) {
        // -log(1 - u) / rate turns a uniform draw into an exponential gap with a mean of 1/rate
        // seconds, so at 22 per second over a 40 s loop about 880 events are expected.
        t += -std::log(1.0 - rng.uniform()) / perSecond;
        // The walk stops at the first time past the loop, so every returned index is below n and
        // the list is in rising order.
        if (t >= len)
            return out;
        out.push_back(size_t(t * kRate));
    }
}

// A sine whose frequency follows f(t), with a touch of second harmonic,
// shaped by env(t); t in seconds from the event start.
Buf tone(double dur, const std::function<double(double)> &f, const std::function<double(double)> &env,
         double harmonic = 0.12)
{
    Buf b(seconds(dur));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        // The phase is accumulated sample by sample rather than computed as f(t)·t, so a sweeping
        // frequency stays continuous with no clicks.
        phase += 2 * kPi * f(t) / kRate;
        // The second harmonic rides on twice the same phase, so the peak can reach env × (1 +
        // harmonic).
        b[i] = env(t) * (std::sin(phase) + harmonic * std::sin(2 * phase));
    }
    return b;
}

Buf decayingNoise(double dur, double tau, Rng &rng)
{
    Buf b(seconds(dur));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        // Gaussian noise decays with time constant tau behind a linear 0.3 ms onset ramp, about
        // 9.6 samples, so the first sample is exactly zero.
        b[i] = rng.gauss() * std::exp(-t / tau) * std::min(1.0, t / 0.0003);
    }
    return b;
}

Stereo rain()
{
    Rng rng(0x5241494E);
    const size_t n = seconds(40);
    Stereo out(n);
    // The hiss of rain on everything around, a little darker body beneath it.
    const auto hiss = [&] { return filteredNoise(n, rng, Biquad::highpass(kRate, 350), Biquad::lowpass(kRate, 6000)); };
    // Two separate draws make mid and side uncorrelated, which gives the hiss its width.
    Buf mid = hiss(), side = hiss();
    const Buf body = filteredNoise(n, rng, Biquad::lowpass(kRate, 700), Biquad::highpass(kRate, 80));
    const Buf swell = lfo(n, rng, 2, 9);
    for (size_t i = 0; i < n; ++i) {
        const double m = 1.0 + 0.12 * swell[i];
        // The same swell gain goes on mid and side so the whole image breathes together; the
        // darker body is added to mid only, so it sits in the centre.
        mid[i] = m * (mid[i] + 1.2 * body[i]);
        side[i] *= m;
    }
    addMidSide(out, mid, side, 0.3);
    // Drops: tiny damped pings on leaves and roofs, and softer splashes.
    for (size_t at : arrivals(n, 22, rng)) {
        const double f = rng.range(1800, 5200), tau = rng.range(0.002, 0.006);
        // Each drop is a pure sine (harmonic 0) gliding down to 0.94 of its start over 30 ms,
        // behind a 0.4 ms onset.
        const Buf ev = tone(0.03, [f](double t) { return f * (1 - 2.0 * t); },
                            [tau](double t) { return std::exp(-t / tau) * std::min(1.0, t / 0.0004); }, 0);
        // Raising u to 2.5 skews drops toward quiet: u = 0.5 gives 0.15 × 0.177 ≈ 0.027.
        addEvent(out, at, ev, 0.15 * std::pow(rng.uniform(), 2.5), rng.range(-0.9, 0.9));
    }
    for (size_t at : arrivals(n, 4, rng)) {
        Buf ev = decayingNoise(0.03, rng.range(0.004, 0.01), rng);
        // New filters for each splash, so no filter state carries over from the previous event.
        Biquad hp = Biquad::highpass(kRate, 1500), lp = Biquad::lowpass(kRate, 7000);
        for (double &v : ev)
            v = lp(hp(v));
        addEvent(out, at, ev, rng.range(0.05, 0.25), rng.range(-0.8, 0.8));
    }
    return out;
}

Stereo oceanWaves()
{
    Rng rng(0x4F434541);
    // The periods sum to 48 s, the loop length, so the sequence of waves repeats exactly once per
    // loop.
    const double periods[] = {9.0, 10.5, 8.5, 11.0, 9.0}; // 48 s
    const size_t n = seconds(48);
    // Swell of each wave: a slow rise, the break at its top, then the wash.
    Buf swell(n, 0.0), foam(n, 0.0);
    double t0 = 0;
    for (double p : periods) {
        // Each wave rises over 55 % of its period to a random peak between 0.8 and 1.0.
        const double rise = 0.55 * p, peak = rng.range(0.8, 1.0);
        // A wave lasts 2.2 periods, longer than the gap to the next, so consecutive waves overlap.
        for (size_t k = 0; k < seconds(2.2 * p); ++k) {
            const double t = double(k) / kRate;
            double s, f;
            if (t < rise) {
                // sin² climbs from 0 to 1 exactly at the break, where the exponential wash takes
                // over from 1, so the swell has no step.
                const double x = std::sin(0.5 * kPi * t / rise);
                s = x * x;
                f = 0;
            } else {
                s = std::exp(-(t - rise) / (0.35 * p));
                // Foam is zero while the wave rises, fades in over 0.25 s after the break and dies
                // faster than the swell (0.22 against 0.35 of the period).
                f = std::exp(-(t - rise) / (0.22 * p)) * std::min(1.0, (t - rise) / 0.25);
            }
            // The index wraps around the loop: the fifth wave starts at 39 s and runs to 58.8 s,
            // so its wash lands on 0–10.8 s.
            const size_t j = (seconds(t0) + k) % n;
            // Overlapping waves keep whichever is louder at each sample rather than adding.
            swell[j] = std::max(swell[j], peak * s);
            foam[j] = std::max(foam[j], peak * f);
        }
        t0 += p;
    }
    // max() leaves corners; a gentle low-pass on the circle rounds them off.
    auto smooth = [](Buf &b) {
        filterChain(b, Biquad::lowpass(kRate, 1.5), Biquad::lowpass(kRate, 1.5));
    };
    smooth(swell);
    smooth(foam);
    Stereo out(n);
    Buf mid = noise(n, rng), side = noise(n, rng), hiss = noise(n, rng);
    Svf svfMid, svfSide;
    circular(mid, [&](double v, size_t i) {
        // The cutoff opens from 180 Hz in a trough to 1580 Hz at full swell; at swell 0.5, 0.5^1.6
        // ≈ 0.33 gives about 642 Hz. The 0.25 floor keeps the troughs from going silent.
        return (0.25 + swell[i]) * svfMid(v, kRate, 180 + 1400 * std::pow(swell[i], 1.6), 0.6, 0);
    });
    circular(side, [&](double v, size_t i) {
        return (0.25 + swell[i]) * svfSide(v, kRate, 180 + 1400 * std::pow(swell[i], 1.6), 0.6, 0);
    });
    filterChain(hiss, Biquad::highpass(kRate, 1800), Biquad::lowpass(kRate, 9000));
    for (size_t i = 0; i < n; ++i)
        mid[i] += 0.22 * foam[i] * hiss[i];
    addMidSide(out, mid, side, 0.4);
    return out;
}

Stereo forestBirds()
{
    Rng rng(0x464F5245);
    const size_t n = seconds(45);
    Stereo out(n);
    // Leaves in a light breeze.
    const auto leaves = [&] { return filteredNoise(n, rng, Biquad::highpass(kRate, 500), Biquad::lowpass(kRate, 3500)); };
    Buf mid = leaves(), side = leaves();
    const Buf breeze = lfo(n, rng, 3, 14);
    for (size_t i = 0; i < n; ++i) {
        const double g = 0.016 * (1.0 + 0.6 * breeze[i]);
        mid[i] *= g;
        side[i] *= g;
    }
    addMidSide(out, mid, side, 0.45);
    // Returns an envelope maker for a given duration, so every note shares the same attack and
    // release values.
    auto soft = [](double dur) {
        return [dur](double t) { return envelope(t, dur, 0.012, 0.02); };
    };
    // Four kinds of song, each placed anywhere on the loop.
    const int phrases = 24;
    for (int p = 0; p < phrases; ++p) {
        const size_t at = size_t(rng.uniform() * double(n));
        const double gain = rng.range(0.04, 0.16), pan = rng.range(-0.8, 0.8);
        // Only 0, 1 and 2 are tested by name; any other value falls to the last branch.
        const int kind = rng.integer(0, 3);
        if (kind == 0) { // a run of falling whistles
            const int count = rng.integer(3, 6);
            double f0 = rng.range(3800, 4500);
            for (int k = 0; k < count; ++k) {
                const double fa = f0, fb = f0 * 0.72;
                // Each whistle falls 28 % in 90 ms, the whistles start 0.14 s apart, and each
                // starts 3 % lower than the last: 4000, 3880, about 3764 Hz.
                addEvent(out, at + seconds(0.14 * k), tone(0.09, [=](double t) { return fa + (fb - fa) * t / 0.09; }, soft(0.09)),
                         gain, pan);
                f0 *= 0.97;
            }
        } else if (kind == 1) { // a trill
            const double dur = rng.range(0.5, 0.9), fc = rng.range(3500, 4300), rate = rng.range(18, 28);
            // The pitch wobbles ±450 Hz at the trill rate and the level pulses between 0.7 and 1.0
            // at the same rate, so both move in step.
            addEvent(out, at, tone(dur, [=](double t) { return fc + 450 * std::sin(2 * kPi * rate * t); },
                                   [=](double t) { return envelope(t, dur, 0.05, 0.12) * (0.7 + 0.3 * std::sin(2 * kPi * rate * t)); }),
                     gain * 0.8, pan);
        } else if (kind == 2) { // tee-yoo
            const double f1 = rng.range(2800, 3200), f2 = f1 * 0.8;
            // The first note rises 900 Hz/s over 0.18 s (+162 Hz); the second starts 0.24 s later
            // at 0.8 of that pitch and falls 700 Hz/s over 0.26 s (−182 Hz), both with a 6 Hz, ±35
            // Hz vibrato.
            addEvent(out, at, tone(0.18, [=](double t) { return f1 + 900 * t + 35 * std::sin(2 * kPi * 6 * t); }, soft(0.18)), gain, pan);
            addEvent(out, at + seconds(0.24),
                     tone(0.26, [=](double t) { return f2 - 700 * t + 35 * std::sin(2 * kPi * 6 * t); }, soft(0.26)), gain, pan);
        } else { // rising chirps
            const int count = rng.integer(2, 3);
            // Each chirp rises to 1.6 times its start in 60 ms; chirps are 0.19 s apart.
            const double fa = rng.range(1900, 2400), fb = fa * 1.6;
            for (int k = 0; k < count; ++k)
                addEvent(out, at + seconds(0.19 * k), tone(0.06, [=](double t) { return fa + (fb - fa) * t / 0.06; }, soft(0.06)),
                         gain, pan);
        }
    }
    return out;
}

Stereo fireplace()
{
    Rng rng(0x46495245);
    const size_t n = seconds(40);
    Stereo out(n);
    // Two 140 Hz low-passes give a steeper slope than one, and the 25 Hz high-pass removes content
    // below the audible range.
    const Buf rumble = filteredNoise(n, rng, Biquad::lowpass(kRate, 140), Biquad::lowpass(kRate, 140), Biquad::highpass(kRate, 25));
    const auto flames = [&] { return filteredNoise(n, rng, Biquad::highpass(kRate, 250), Biquad::lowpass(kRate, 1400)); };
    const Buf roar = flames();
    Buf side = flames();
    const Buf slow = lfo(n, rng, 1, 8), flicker = lfo(n, rng, 30, 110);
    Buf mid(n);
    for (size_t i = 0; i < n; ++i) {
        const double f = 0.55 + 0.45 * flicker[i];
        // The rumble swells slowly in mid while the flames flicker; the side carries only
        // flickering flame noise, so the low end stays centred.
        mid[i] = 1.6 * rumble[i] * (1.0 + 0.25 * slow[i]) + 0.35 * f * roar[i];
        side[i] *= 0.35 * f;
    }
    addMidSide(out, mid, side, 0.5);
    // Crackles: short bright bursts, mostly tiny, now and then a loud one.
    for (size_t at : arrivals(n, 9, rng)) {
        Buf ev = decayingNoise(0.012, rng.range(0.0006, 0.0025), rng);
        Biquad hp = Biquad::highpass(kRate, 1500);
        for (double &v : ev)
            v = hp(v);
        // The heavy tail makes most crackles quiet and a few loud: u = 0 gives 0.03, u = 0.9 gives
        // 0.03 × 10^0.8 ≈ 0.19, and draws near 1 are capped at 0.6.
        addEvent(out, at, ev, std::min(0.6, 0.03 * std::pow(1.0 - rng.uniform(), -0.8)), rng.range(-0.6, 0.6));
    }
    // Pops of wood: a thump with a short resonance.
    for (size_t at : arrivals(n, 0.4, rng)) {
        const double f = rng.range(180, 520), tau = rng.range(0.008, 0.02);
        // Both the resonance and the crack are 0.08 s long, so they have the same sample count and
        // the sum loop stays in range.
        Buf ev = tone(0.08, [f](double) { return f; },
                      [tau](double t) { return std::exp(-t / tau) * std::min(1.0, t / 0.0005); }, 0.3);
        const Buf crack = decayingNoise(0.08, 0.003, rng);
        for (size_t i = 0; i < ev.size(); ++i)
            ev[i] += 0.8 * crack[i];
        addEvent(out, at, ev, rng.range(0.15, 0.35), rng.range(-0.5, 0.5));
    }
    return out;
}

Stereo wind()
{
    Rng rng(0x57494E44);
    const size_t n = seconds(42);
    Stereo out(n);
    const Buf pitch = lfo(n, rng, 1, 9), gust = lfo(n, rng, 1, 7), whistle = lfo(n, rng, 2, 12);
    Buf mid = noise(n, rng), side = noise(n, rng), body = noise(n, rng), high = noise(n, rng);
    // Maps a gust value g through (0.5 + 0.5g)^1.4 into 0.3 + 0.7 × that, so g = −1 gives 0.3 and
    // g = 1 gives 1.0.
    auto level = [&](size_t i) { return 0.3 + 0.7 * std::pow(0.5 + 0.5 * gust[i], 1.4); };
    // A separate filter object for each stream so no two streams share one.
    Svf a, b, c;
    // The cutoff follows pitch in octaves: pitch 1 gives 380 × 2^1.1 ≈ 815 Hz.
    circular(mid, [&](double v, size_t i) { return level(i) * a(v, kRate, 380 * std::pow(2.0, 1.1 * pitch[i]), 1.6, 1); });
    circular(side, [&](double v, size_t i) { return level(i) * b(v, kRate, 420 * std::pow(2.0, 1.1 * pitch[i]), 1.6, 1); });
    circular(high, [&](double v, size_t i) {
        const double l = level(i);
        // The level is squared for the whistle so it only comes through in strong gusts: level 0.3
        // gives 0.09.
        return l * l * c(v, kRate, 1100 * std::pow(2.0, 0.5 * whistle[i]), 10, 1);
    });
    filterChain(body, Biquad::lowpass(kRate, 220), Biquad::highpass(kRate, 30));
    for (size_t i = 0; i < n; ++i)
        mid[i] += 0.5 * level(i) * body[i] + 0.35 * high[i];
    addMidSide(out, mid, side, 0.45);
    return out;
}

Stereo nightCrickets()
{
    Rng rng(0x4E494748);
    const size_t n = seconds(40);
    Stereo out(n);
    // Still night air and a faint far-off chorus.
    const auto still = [&] { return filteredNoise(n, rng, Biquad::lowpass(kRate, 600), Biquad::highpass(kRate, 60)); };
    Buf air = still(), side = still();
    for (size_t i = 0; i < n; ++i) {
        air[i] *= 0.012;
        side[i] *= 0.012;
    }
    addMidSide(out, air, side, 0.6);
    // Carrier and pulse rate are whole cycles per loop, so the chorus repeats seamlessly.
    for (int k = 0; k < 3; ++k) {
        // Rounding to a multiple of 1/40 Hz makes the carrier a whole number of cycles in 40 s:
        // 4437.31 becomes 4437.3 Hz, 177492 cycles.
        const double f = std::round((4400 + 350 * k + rng.range(-80, 80)) * 40) / 40;
        const double rate = std::round(rng.range(38, 50) * 40) / 40;
        const Buf chorus = tone(40, [f](double) { return f; }, [rate](double t) {
            const double x = 0.5 + 0.5 * std::sin(2 * kPi * rate * t);
            // Cubing the raised sine narrows each pulse while keeping it within 0 to 1.
            return x * x * x;
        });
        // The three choruses sit at pans −0.5, 0 and 0.5.
        addEvent(out, 0, chorus, 0.004, -0.5 + 0.5 * k);
    }
    // Three crickets, each chirping on its own beat with slight timing drift.
    struct Cricket { double freq, period, gain, pan; int pulses; };
    const Cricket crickets[] = {{4350, 0.64, 0.12, -0.6, 3}, {4800, 0.83, 0.08, 0.15, 4}, {5250, 0.97, 0.06, 0.7, 3}};
    for (const Cricket &c : crickets) {
        const int chirps = int(std::lround(40.0 / c.period));
        // The period is adjusted so a whole number of chirps fit the loop: 40 / 0.64 = 62.5 rounds
        // to 63, period ≈ 0.635 s; 0.83 gives 48 and 0.97 gives 41.
        const double period = 40.0 / chirps;
        const Buf mood = lfo(n, rng, 1, 4);
        for (int k = 0; k < chirps; ++k) {
            const double start = k * period + rng.range(-0.012, 0.012);
            // Adding 40 s before converting keeps a jittered first chirp from going negative; a
            // start of −0.01 s lands at 39.99 s, near the end of the loop.
            const size_t at = (seconds(start + 40.0)) % n;
            const double moodHere = 0.5 + 0.5 * mood[at];
            if (moodHere < 0.15) // now and then one pauses
                continue;
            // Pulses are 16 ms long and 32 ms apart, wrapped onto the loop like the chirp start.
            for (int p = 0; p < c.pulses; ++p)
                addEvent(out, (at + seconds(0.032 * p)) % n,
                         tone(0.016, [&c](double) { return c.freq; }, [](double t) { return envelope(t, 0.016, 0.004, 0.008); }, 0.2),
                         c.gain * (0.6 + 0.4 * moodHere), c.pan);
        }
    }
    return out;
}

// A soft rising three-note chime, G5 C6 E6, with bell-like overtones.
Stereo chime()
{
    const size_t n = seconds(1.9);
    Stereo out(n);
    struct Note { double at, freq, pan; };
    const Note notes[] = {{0.02, 783.99, -0.25}, {0.16, 1046.50, 0.0}, {0.30, 1318.51, 0.25}};
    struct Partial { double ratio, amp, tau; };
    const Partial partials[] = {{1, 1, 0.7}, {2, 0.22, 0.35}, {3, 0.07, 0.2}, {4.17, 0.03, 0.1}};
    for (const Note &note : notes) {
        // Each note's buffer runs from its start to the end of the chime: 60800 − 640 = 60160
        // samples for the first.
        const size_t len = n - seconds(note.at);
        Buf ev(len, 0.0);
        // Each partial decays at its own rate; the 4.17 ratio is not a whole multiple, which gives
        // the bell colour.
        for (const Partial &p : partials)
            for (size_t i = 0; i < len; ++i) {
                const double t = double(i) / kRate;
                ev[i] += p.amp * std::exp(-t / p.tau) * std::sin(2 * kPi * note.freq * p.ratio * t);
            }
        for (size_t i = 0; i < len; ++i) {
            const double t = double(i) / kRate;
            // A 4 ms onset on the note's own time, times an envelope on the chime's time, so all
            // three notes fade out together at the end.
            ev[i] *= std::min(1.0, t / 0.004) * envelope(double(i + seconds(note.at)) / kRate, double(n) / kRate, 0.001, 0.15);
        }
        addEvent(out, seconds(note.at), ev, 0.3, note.pan);
    }
    return out;
}

// Scales to the target RMS, held below the peak ceiling.
void normalize(Stereo &s, double rmsDb, double peakDb)
{
    double sum = 0, peak = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += s.l[i] * s.l[i] + s.r[i] * s.r[i];
        peak = std::max({peak, std::abs(s.l[i]), std::abs(s.r[i])});
    }
    // The mean runs over both channels, 2 × size samples.
    const double rms = std::sqrt(sum / (2.0 * double(s.size())));
    // Takes the smaller of the gain that reaches the RMS target and the gain that puts the peak at
    // the ceiling; −20 dB is 0.1 linear.
    const double g = std::min(std::pow(10, rmsDb / 20) / rms, std::pow(10, peakDb / 20) / peak);
    for (size_t i = 0; i < s.size(); ++i) {
        s.l[i] *= g;
        s.r[i] *= g;
    }
}

void put16(std::FILE *f, uint32_t v, int bytes)
{
    // Writes the low `bytes` bytes of v, least significant first, as WAV fields are little-endian.
    for (int i = 0; i < bytes; ++i)
        std::fputc(int((v >> (8 * i)) & 0xFF), f);
}

// 16-bit PCM with triangular dither from a fixed seed.
bool writeWav(const std::string &path, const Stereo &s, uint64_t seed)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // Four bytes per frame: two channels of two bytes.
    const uint32_t data = uint32_t(s.size() * 4);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for
    // the data header, then the samples.
    put16(f, 36 + data, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put16(f, 16, 4);
    // fmt fields in order: PCM format 1, two channels, sample rate, bytes per second (kRate × 4),
    // bytes per frame 4, 16 bits per sample.
    put16(f, 1, 2);
    put16(f, 2, 2);
    put16(f, kRate, 4);
    put16(f, kRate * 4, 4);
    put16(f, 4, 2);
    put16(f, 16, 2);
    std::fwrite("data", 1, 4, f);
    put16(f, data, 4);
    Rng rng(seed);
    for (size_t i = 0; i < s.size(); ++i)
        for (double v : {s.l[i], s.r[i]}) {
            // The difference of two uniform draws is triangular between −1 and 1 step.
            const double d = rng.uniform() - rng.uniform();
            const long q = std::clamp(std::lround(v * 32767.0 + d), -32768L, 32767L);
            // Casting through int16_t and uint16_t keeps the two's-complement bit pattern: −1 is
            // written as 0xFFFF.
            put16(f, uint32_t(uint16_t(int16_t(q))), 2);
        }
    return std::fclose(f) == 0;
}

uint64_t readBe(const std::vector<unsigned char> &b, size_t at, int bytes)
{
    uint64_t v = 0;
    // MP4 box fields are big-endian, so the first byte is the most significant.
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | b[at + i];
    return v;
}

// The MP4 muxer stamps the wall-clock time into the movie, track and media
// headers; zeroing those stamps makes the file the same on every run.
void clearMp4Times(std::vector<unsigned char> &b, size_t from, size_t to)
{
    // Each box needs at least its 8-byte size and type header.
    while (from + 8 <= to) {
        const size_t size = readBe(b, from, 4);
        const std::string type(b.begin() + long(from) + 4, b.begin() + long(from) + 8);
        // A size below 8, including the special values 0 and 1, or one running past the parent
        // ends the walk at this level.
        if (size < 8 || from + size > to)
            return;
        if (type == "moov" || type == "trak" || type == "mdia") {
            // Container boxes are walked through the content after their 8-byte header.
            clearMp4Times(b, from + 8, from + size);
        } else if (type == "mvhd" || type == "tkhd" || type == "mdhd") {
            // Version byte at offset 8; after it come 3 flag bytes, then the creation and
            // modification times.
            const int field = b[from + 8] == 1 ? 8 : 4; // version 1 has 64-bit times
            // Zeros both times: 8 bytes for version 0, 16 for version 1.
            std::fill(b.begin() + long(from) + 12, b.begin() + long(from) + 12 + 2 * field, 0);
        }
        from += size;
    }
}

int fixMp4(const char *path)
{
    std::FILE *f = std::fopen(path, "rb");
    if (!f)
        return 1;
    std::vector<unsigned char> b;
    for (int c; (c = std::fgetc(f)) != EOF;)
        b.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    clearMp4Times(b, 0, b.size());
    // The file is reopened for writing only after the whole walk, and the same bytes are written
    // back with only the stamps changed.
    f = std::fopen(path, "wb");
    if (!f || std::fwrite(b.data(), 1, b.size(), f) != b.size() || std::fclose(f) != 0)
        return 1;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The MP4 mode is checked first; a bare two-argument call is the generator.
    if (argc == 3 && std::string(argv[1]) == "--fix-mp4")
        return fixMp4(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out-dir> | --fix-mp4 <file.m4a>\n", argv[0]);
        // Exit code 2 for bad usage, 1 for any file failure.
        return 2;
    }
    const std::string dir = argv[1];
    struct Sound { const char *name; Stereo (*make)(); double rmsDb; };
    // Manifest order is the order the sound control lists them in.
    const Sound sounds[] = {
        {"rain", rain, -20},           {"ocean_waves", oceanWaves, -20}, {"forest_birds", forestBirds, -24},
        {"fireplace", fireplace, -21}, {"wind", wind, -21},              {"night_crickets", nightCrickets, -26},
    };
    std::string manifest = "{\n  \"sounds\": [\n";
    // Each file gets its own dither seed, 1 to 6 in list order, and the chime gets 7.
    uint64_t seed = 1;
    for (const Sound &s : sounds) {
        Stereo st = s.make();
        normalize(st, s.rmsDb, -3);
        if (!writeWav(dir + "/" + s.name + ".wav", st, seed++)) {
            std::fprintf(stderr, "cannot write %s\n", s.name);
            return 1;
        }
        // The manifest names the flac form of each sound, not the wav written here.
        manifest += std::string("    {\"name\": \"") + s.name + "\", \"ext\": \"flac\"}";
        // Comparing addresses finds the last entry so it gets no trailing comma, which JSON does
        // not allow.
        manifest += (&s == &sounds[std::size(sounds) - 1]) ? "\n" : ",\n";
    }
    manifest += "  ]\n}\n";
    Stereo bell = chime();
    // An RMS target of 0 dB is 1.0, and since RMS never exceeds the peak, the −4 dB peak ceiling
    // always sets the chime's gain.
    normalize(bell, 0, -4);
    if (!writeWav(dir + "/notification.wav", bell, seed))
        return 1;
    // The manifest is written last, only after every sound file has been written.
    std::FILE *m = std::fopen((dir + "/manifest.json").c_str(), "wb");
    if (!m || std::fputs(manifest.c_str(), m) < 0 || std::fclose(m) != 0)
        return 1;
    return 0;
}
