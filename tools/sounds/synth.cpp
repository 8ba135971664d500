/*
 * Mixes sounds by adding samples into one buffer of doubles, so strikes, glides and noises may
 * overlap freely. Each turns its start time into a sample index and drops whatever falls past the
 * end, as the buffer keeps the length set at construction. Levels are unbounded until write fades
 * the tail in place, finds the peak and scales to 16 bits; call it last, since a second call would
 * fade the tail again.
 */
#include "tools/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sounds {

namespace {
constexpr double kTwoPi = 6.283185307179586;

void put16(std::ofstream& o, uint32_t v) {
    char b[2] = {char(v & 0xFF), char(v >> 8 & 0xFF)};
    o.write(b, 2);
}
void put32(std::ofstream& o, uint32_t v) {
    put16(o, v & 0xFFFF);
    put16(o, v >> 16);
}
} // namespace

Take::Take(double seconds) : s_(static_cast<size_t>(seconds * kRate), 0.0) {}

void Take::strike(double at, double freq, double amp, double decay, const std::vector<double>& ratios,
                  const std::vector<double>& levels) {
    size_t start = static_cast<size_t>(at * kRate);
    for (size_t i = start; i < s_.size(); ++i) {
        double t = double(i - start) / kRate;
        double env = std::exp(-t / decay) * std::min(1.0, t / 0.002);
        // The envelope starts at zero, so without the time test the loop would stop on its first
        // sample.
        if (env < 1e-4 && t > 0.01) break;
        double v = 0;
        for (size_t k = 0; k < ratios.size(); ++k) {
            // Higher partials die sooner, as on a struck body.
            double d = std::exp(-t * (ratios[k] - 1.0) / (decay * 4.0));
            v += levels[k] * d * std::sin(kTwoPi * freq * ratios[k] * t);
        }
        s_[i] += amp * env * v;
    }
}

void Take::glide(double at, double length, double f0, double f1, double amp, int harmonics, double vibrato) {
    size_t start = static_cast<size_t>(at * kRate);
    size_t n = static_cast<size_t>(length * kRate);
    double phase = 0;
    for (size_t j = 0; j < n && start + j < s_.size(); ++j) {
        double x = double(j) / double(n);
        double t = double(j) / kRate;
        // Both frequencies must be positive; halfway from 1400 to 420 Hz the pitch is about 767,
        // their geometric mean.
        double f = f0 * std::pow(f1 / f0, x) * (1.0 + vibrato * std::sin(kTwoPi * 5.5 * t));
        // Summing the phase keeps the wave continuous while the frequency changes.
        phase += kTwoPi * f / kRate;
        double env = std::sin(M_PI * std::min(1.0, x * 6.0) / 2.0) * std::pow(1.0 - x, 1.5);
        double v = 0;
        for (int h = 1; h <= harmonics; ++h)
            v += std::sin(phase * h) / (h * h);
        s_[start + j] += amp * env * v;
    }
}

void Take::noise(double at, double length, double amp, double decay, double smooth, unsigned seed) {
    size_t start = static_cast<size_t>(at * kRate);
    size_t n = static_cast<size_t>(length * kRate);
    uint32_t r = seed * 2654435761u + 1;
    double y = 0;
    for (size_t j = 0; j < n && start + j < s_.size(); ++j) {
        r = r * 1664525u + 1013904223u;
        // The top 24 bits give 0 up to 2, shifted to the range -1 up to 1.
        double white = double(r >> 8) / double(1u << 23) - 1.0;
        y = smooth * y + (1.0 - smooth) * white;
        double t = double(j) / kRate;
        s_[start + j] += amp * std::exp(-t / decay) * y;
    }
}

bool Take::write(const std::string& path, double peak) {
    // Soft ends so that no effect starts or stops with a click.
    size_t fade = std::min<size_t>(s_.size() / 4, kRate / 100);
    for (size_t i = 0; i < fade; ++i)
        s_[s_.size() - 1 - i] *= double(i) / double(fade);
    // The tiny floor keeps a silent take from dividing by zero below.
    double top = 1e-9;
    for (double v : s_)
        top = std::max(top, std::abs(v));
    std::ofstream o(path, std::ios::binary);
    if (!o) return false;
    uint32_t bytes = static_cast<uint32_t>(s_.size() * 2);
    o.write("RIFF", 4);
    // 36 counts the header bytes after this field: 4 + 8 + 16 + 8.
    put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, kRate);
    put32(o, kRate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, bytes);
    // The loudest sample lands at peak * 32767, about 22937 for 0.7.
    for (double v : s_)
        put16(o, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v / top * peak * 32767.0))));
    return bool(o);
}

} // namespace sounds
