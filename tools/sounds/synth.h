#pragma once
// A small additive synthesiser for short effects: struck tones with partials,
// glides, filtered noise, summed into one mono take and written as 16-bit PCM.
#include <string>
#include <vector>

namespace sounds {

class Take {
public:
    static constexpr int kRate = 44100;

    explicit Take(double seconds);

    // A struck tone: partial k has frequency freq * ratios[k] and level levels[k],
    // all decaying with the time constant `decay` (seconds).
    void strike(double at, double freq, double amp, double decay, const std::vector<double>& ratios = {1.0},
                const std::vector<double>& levels = {1.0});
    // A tone sliding exponentially from f0 to f1 over its length, with a soft envelope.
    void glide(double at, double length, double f0, double f1, double amp, int harmonics = 1,
               double vibrato = 0);
    // A burst of noise through a one-pole low-pass (0 < smooth < 1, larger is darker).
    void noise(double at, double length, double amp, double decay, double smooth, unsigned seed = 1);

    // Fades the ends, scales the peak to `peak` of full scale and writes the file.
    bool write(const std::string& path, double peak = 0.7);

private:
    std::vector<double> s_;
};

} // namespace sounds
