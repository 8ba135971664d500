// Synthesises the game's default sound effects, one wave file per stem of the
// effect table, into the folder given on the command line.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sound/soundeffects.h"
#include "tools/sounds/synth.h"

using sounds::Take;

namespace {

// Note frequencies used below.
constexpr double C4 = 261.63, E4 = 329.63, G4 = 392.00, A4 = 440.00, B4 = 493.88, C5 = 523.25, D5 = 587.33,
                 E5 = 659.25, G5 = 783.99, A5 = 880.00, C6 = 1046.50, Eb4 = 311.13, Ab4 = 415.30;

const std::vector<double> kWood = {1.0, 2.76, 5.40};
const std::vector<double> kWoodLevels = {1.0, 0.45, 0.2};
const std::vector<double> kBell = {1.0, 2.0, 3.0, 4.16};
const std::vector<double> kBellLevels = {1.0, 0.45, 0.22, 0.1};

// A piece of wood set on a wooden board: a short resonant knock with a tap of noise.
void knock(Take& t, double at, double freq, double amp = 1.0) {
    t.strike(at, freq, amp, 0.028, kWood, kWoodLevels);
    t.noise(at, 0.012, amp * 0.5, 0.003, 0.55, unsigned(freq));
}

void bell(Take& t, double at, double freq, double amp, double decay = 0.35) {
    t.strike(at, freq, amp, decay, kBell, kBellLevels);
}

const std::map<std::string, std::function<void(Take&)>>& recipes() {
    static const std::map<std::string, std::function<void(Take&)>> r = {
        // The captured man knocked aside, then the capturer set down firmly.
        {"capture",
         [](Take& t) {
             knock(t, 0.0, 980, 0.6);
             knock(t, 0.07, 640, 1.0);
             t.strike(0.07, 160, 0.35, 0.06);
         }},
        // A rising arpeggio that settles on a bright octave.
        {"promotio",
         [](Take& t) {
             bell(t, 0.0, C5, 0.7);
             bell(t, 0.09, E5, 0.7);
             bell(t, 0.18, G5, 0.7);
             bell(t, 0.27, C6, 0.9, 0.5);
         }},
        // A reedy falling phrase: the piece goes back where it came from.
        {"saxo",
         [](Take& t) {
             t.glide(0.0, 0.22, B4, A4, 0.8, 6, 0.01);
             t.glide(0.2, 0.3, A4, E4, 0.8, 6, 0.015);
         }},
        {"clic",
         [](Take& t) {
             t.strike(0.0, 2200, 0.8, 0.008, kWood, kWoodLevels);
             t.noise(0.0, 0.006, 0.4, 0.0015, 0.3);
         }},
        {"toc",
         [](Take& t) {
             knock(t, 0.0, 700);
             t.strike(0.0, 180, 0.3, 0.05);
         }},
        // A drop into nowhere: a bubble sliding down.
        {"blim", [](Take& t) { t.glide(0.0, 0.22, 1400, 420, 0.9, 1); }},
        // Two bright chords: the board is set up.
        {"newg",
         [](Take& t) {
             for (double f : {G4, B4, D5})
                 bell(t, 0.0, f, 0.5, 0.25);
             for (double f : {C5, E5, G5})
                 bell(t, 0.22, f, 0.55, 0.5);
         }},
        // A calm falling farewell.
        {"fin",
         [](Take& t) {
             bell(t, 0.0, G5, 0.6);
             bell(t, 0.18, E5, 0.6);
             bell(t, 0.36, C5, 0.6);
             bell(t, 0.54, G4, 0.5, 0.45);
             bell(t, 0.54, C4, 0.4, 0.5);
         }},
        // Two quick alerting strokes on the same note.
        {"echec",
         [](Take& t) {
             bell(t, 0.0, A5, 0.8, 0.12);
             bell(t, 0.14, A5, 0.9, 0.2);
         }},
        // A solemn minor cadence.
        {"mat",
         [](Take& t) {
             bell(t, 0.0, C5, 0.6, 0.3);
             bell(t, 0.2, Ab4, 0.6, 0.3);
             bell(t, 0.4, Eb4, 0.6, 0.3);
             for (double f : {C4, Eb4, G4})
                 bell(t, 0.62, f, 0.5, 0.55);
         }},
        // King, then rook: two knocks close together.
        {"roque",
         [](Take& t) {
             knock(t, 0.0, 720);
             knock(t, 0.11, 560);
         }},
        {"clicsoft",
         [](Take& t) {
             t.strike(0.0, 1300, 0.6, 0.01, kWood, kWoodLevels);
             t.noise(0.0, 0.005, 0.15, 0.0015, 0.7);
         }},
        // A soft sweep down as a window folds away.
        {"fermer",
         [](Take& t) {
             t.glide(0.0, 0.16, 900, 320, 0.7, 2);
             t.noise(0.0, 0.12, 0.15, 0.05, 0.9);
         }},
        {"on", [](Take& t) { t.glide(0.0, 0.12, 420, 920, 0.8, 2); }},
        {"bouton",
         [](Take& t) {
             t.strike(0.0, 1500, 0.7, 0.012, kWood, kWoodLevels);
             t.strike(0.0, 400, 0.3, 0.02);
         }},
        // The board turning: a swish of air rising and settling, under a soft glide.
        {"tourne",
         [](Take& t) {
             t.noise(0.0, 0.55, 0.5, 0.3, 0.8, 7);
             t.glide(0.0, 0.3, 180, 420, 0.35, 3);
             t.glide(0.28, 0.35, 420, 240, 0.3, 3);
         }},
        // A friendly two-note call, voiced with a few harmonics.
        {"heho",
         [](Take& t) {
             t.glide(0.0, 0.22, 330, 350, 0.8, 5, 0.02);
             t.glide(0.24, 0.3, 262, 247, 0.8, 5, 0.02);
         }},
    };
    return r;
}

// Length of each take in seconds; the recipes fit inside.
double lengthOf(const std::string& stem) {
    static const std::map<std::string, double> lengths = {
        {"capture", 0.3}, {"promotio", 1.0}, {"saxo", 0.55},   {"clic", 0.06},
        {"toc", 0.16},    {"blim", 0.25},    {"newg", 0.95},   {"fin", 1.5},
        {"echec", 0.5},   {"mat", 1.6},      {"roque", 0.3},   {"clicsoft", 0.05},
        {"fermer", 0.2},  {"on", 0.14},      {"bouton", 0.08}, {"heho", 0.58},
        {"tourne", 0.7},
    };
    auto it = lengths.find(stem);
    return it == lengths.end() ? 0.5 : it->second;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pm_makesounds <wav folder>\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    int count = 0;
    const pm::SoundEffectName* table = pm::soundEffectTable(count);
    std::vector<std::string> stems;
    for (int i = 0; i < count; ++i) stems.emplace_back(table[i].stem);
    // Waves the windows play by name, beside the effect table.
    stems.emplace_back("tourne");
    for (const std::string& stem : stems) {
        if (stem.empty()) continue;
        auto recipe = recipes().find(stem);
        if (recipe == recipes().end()) {
            std::fprintf(stderr, "pm_makesounds: no recipe for %s\n", stem.c_str());
            return 1;
        }
        Take take(lengthOf(stem));
        recipe->second(take);
        std::string path = std::string(argv[1]) + "/" + stem + ".wav";
        if (!take.write(path)) {
            std::fprintf(stderr, "pm_makesounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
