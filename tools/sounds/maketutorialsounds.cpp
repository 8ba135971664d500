// Synthesises the course's own effects: the sounds of the classroom's
// objects, the menu and lesson page clicks, applause and page turns. The
// effects it shares with the game (clic, clicsoft, toc) are the game's.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/sound/soundeffects.h"
#include "tools/sounds/synth.h"
#include "tutorial/lessonmedia.h"

using sounds::Take;

namespace {

constexpr double C5 = 523.25, E5 = 659.25, G5 = 783.99, A5 = 880.00, C6 = 1046.50, D6 = 1174.66, E6 = 1318.51,
                 G6 = 1567.98, A6 = 1760.00, C7 = 2093.00;

const std::vector<double> kBell = {1.0, 2.0, 3.0, 4.16};
const std::vector<double> kBellLevels = {1.0, 0.45, 0.22, 0.1};
// A bar of a xylophone: its overtones lie far above the note and die quickly.
const std::vector<double> kBar = {1.0, 3.93, 9.54};
const std::vector<double> kBarLevels = {1.0, 0.35, 0.12};
const std::vector<double> kWood = {1.0, 2.76, 5.40};
const std::vector<double> kWoodLevels = {1.0, 0.45, 0.2};

void bell(Take& t, double at, double f, double amp, double decay = 0.4) {
    t.strike(at, f, amp, decay, kBell, kBellLevels);
}
void knock(Take& t, double at, double f, double amp) {
    t.strike(at, f, amp, 0.025, kWood, kWoodLevels);
    t.noise(at, 0.01, amp * 0.4, 0.003, 0.5, unsigned(f));
}

// A deterministic value in [0, 1) for the n-th event of a recipe.
double rnd(unsigned n, unsigned k) {
    unsigned x = n * 2654435761u + k * 40503u + 977u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return double(x % 10000) / 10000.0;
}

// Hands clapping: bursts of bright noise, thick at first and thinning out.
void applause(Take& t, double length, int claps, unsigned seed) {
    for (int i = 0; i < claps; ++i) {
        const double u = rnd(unsigned(i), seed);
        const double at = length * 0.85 * (u * u * 0.6 + u * 0.4);
        const double amp = 0.5 + 0.5 * rnd(unsigned(i), seed + 1);
        t.noise(at, 0.035, amp, 0.009, 0.25 + 0.2 * rnd(unsigned(i), seed + 2), seed * 131 + unsigned(i));
    }
}

// A sheet of paper turned: a swell of soft noise that rises and falls.
void pageTurn(Take& t, double smooth, unsigned seed) {
    for (int k = 0; k < 10; ++k) {
        const double x = k / 9.0;
        t.noise(0.03 * k, 0.09, 0.25 + 0.6 * std::sin(3.14159 * x), 0.05, smooth, seed + unsigned(k));
    }
    t.noise(0.3, 0.05, 0.35, 0.015, smooth * 0.8, seed + 40);
}

const std::map<std::string, std::pair<double, std::function<void(Take&)>>>& recipes() {
    static const std::map<std::string, std::pair<double, std::function<void(Take&)>>> r = {
        // Two birds on the window sill: quick rising chirps and a trill.
        {"Birds",
         {1.3,
          [](Take& t) {
              for (int i = 0; i < 5; ++i)
                  t.glide(0.04 + i * 0.1, 0.06, 2700 + 150 * (i % 3), 4100, 0.5, 1, 0.0);
              for (int i = 0; i < 9; ++i)
                  t.glide(0.62 + i * 0.035, 0.03, 3300, 3900, 0.35, 1, 0.0);
              for (int i = 0; i < 3; ++i)
                  t.glide(0.35 + i * 0.22, 0.08, 2300, 1900, 0.3, 2, 0.02);
          }}},
        // The teacher clears his throat: a low voiced "hm, hm".
        {"prof",
         {0.65,
          [](Take& t) {
              t.glide(0.0, 0.2, 150, 138, 0.8, 9, 0.012);
              t.glide(0.27, 0.26, 168, 146, 0.8, 9, 0.012);
          }}},
        // The donkey: a squeaky "hee" breathed in, a deep "haw" out, twice.
        {"ane",
         {1.5,
          [](Take& t) {
              for (double at : {0.0, 0.72}) {
                  t.glide(at, 0.28, 640, 920, 0.55, 7, 0.035);
                  t.glide(at + 0.3, 0.36, 360, 210, 0.75, 9, 0.025);
              }
          }}},
        // Chalk writing a line on the big board, with a little squeak.
        {"tableau2",
         {0.85,
          [](Take& t) {
              for (int i = 0; i < 4; ++i)
                  t.noise(0.02 + i * 0.17, 0.13, 0.55, 0.09, 0.15, 11 + unsigned(i));
              t.glide(0.55, 0.09, 2500, 2950, 0.18, 2, 0.0);
          }}},
        // Chalk tapping three dots on the small board.
        {"tableau1",
         {0.5,
          [](Take& t) {
              for (int i = 0; i < 3; ++i) {
                  t.strike(0.02 + i * 0.13, 1900 - 120 * i, 0.45, 0.012, kWood, kWoodLevels);
                  t.noise(0.02 + i * 0.13, 0.02, 0.35, 0.006, 0.2, 21 + unsigned(i));
              }
          }}},
        // The lid of the box of chessmen, and the men rattling inside.
        {"boite2",
         {0.65,
          [](Take& t) {
              knock(t, 0.0, 380, 0.9);
              for (int i = 0; i < 7; ++i)
                  knock(t, 0.12 + i * 0.055 + 0.02 * rnd(unsigned(i), 3), 850 + 600 * rnd(unsigned(i), 4),
                        0.35 + 0.2 * rnd(unsigned(i), 5));
          }}},
        // The satchel's buckle snaps open and its flap swishes.
        {"sacoche",
         {0.55,
          [](Take& t) {
              t.strike(0.0, 2600, 0.6, 0.006, kWood, kWoodLevels);
              t.strike(0.03, 1700, 0.4, 0.008, kWood, kWoodLevels);
              t.noise(0.1, 0.3, 0.5, 0.12, 0.85, 31);
          }}},
        {"page1", {0.45, [](Take& t) { pageTurn(t, 0.62, 41); }}},
        {"page2", {0.45, [](Take& t) { pageTurn(t, 0.7, 57); }}},
        // The class: a bright little tune on the xylophone.
        {"enfants",
         {1.3,
          [](Take& t) {
              const double tune[] = {C6, E6, G6, E6, A6, G6, C7};
              for (int i = 0; i < 7; ++i)
                  t.strike(i * 0.13, tune[i], 0.6, 0.18, kBar, kBarLevels);
          }}},
        // The click the lesson waits for: a small tick.
        {"click",
         {0.05,
          [](Take& t) {
              t.strike(0.0, 3100, 0.6, 0.004, kWood, kWoodLevels);
              t.noise(0.0, 0.004, 0.3, 0.001, 0.2);
          }}},
        {"clap1", {1.3, [](Take& t) { applause(t, 1.3, 22, 1); }}},
        {"clap2", {1.9, [](Take& t) { applause(t, 1.9, 45, 2); }}},
        // A long applause crowned by two bright bells.
        {"clap3",
         {2.6,
          [](Take& t) {
              applause(t, 2.6, 75, 3);
              bell(t, 0.1, G6, 0.3);
              bell(t, 0.25, C7, 0.35, 0.6);
          }}},
        // A menu button: one small bell.
        {"tinc", {0.45, [](Take& t) { bell(t, 0.0, C7, 0.8, 0.22); }}},
        // A lesson of one's own opens: a sparkling run upward.
        {"magie2",
         {1.1,
          [](Take& t) {
              const double run[] = {C6, D6, E6, G6, A6, C7};
              for (int i = 0; i < 6; ++i)
                  bell(t, i * 0.07, run[i], 0.45, 0.3);
              t.glide(0.0, 0.6, 2000, 5200, 0.08, 1, 0.05);
              bell(t, 0.45, C7 * 1.5, 0.3, 0.5);
          }}},
        // Back at the classroom: a welcoming chime.
        {"arrivsom",
         {1.0,
          [](Take& t) {
              bell(t, 0.0, G5, 0.6, 0.35);
              bell(t, 0.15, C6, 0.6, 0.35);
              bell(t, 0.3, E6, 0.7, 0.55);
              bell(t, 0.3, C5, 0.3, 0.55);
          }}},
        // The blind comes down over the window: a rattle slowing to a stop.
        {"store",
         {1.1,
          [](Take& t) {
              double at = 0.0, gap = 0.018;
              for (int i = 0; at < 0.8; ++i) {
                  t.strike(at, 1300 + 200 * rnd(unsigned(i), 7), 0.35, 0.004, kWood, kWoodLevels);
                  at += gap;
                  gap *= 1.04;
              }
              t.noise(0.0, 0.85, 0.2, 0.5, 0.9, 61);
              knock(t, 0.88, 150, 0.9);
          }}},
    };
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pm_maketutorialsounds <wav folder>\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    int count = 0;
    const pm::SoundEffectName* table = pm::soundEffectTable(count);
    for (const std::string& name : TutorialEffectNames()) {
        bool game = false;
        for (int i = 0; i < count; ++i)
            game = game || name == table[i].stem;
        if (game) continue;
        auto recipe = recipes().find(name);
        if (recipe == recipes().end()) {
            std::fprintf(stderr, "pm_maketutorialsounds: no recipe for %s\n", name.c_str());
            return 1;
        }
        Take take(recipe->second.first);
        recipe->second.second(take);
        const std::string path = std::string(argv[1]) + "/" + name + ".wav";
        if (!take.write(path)) {
            std::fprintf(stderr, "pm_maketutorialsounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
