// Speaks the course's comments: one wave file per comment of a language's
// merged comment file, made with espeak-ng and brought to one loudness, at
// <out>/<NN><a|b>/<NNNN>.wav where the lesson player looks for them. A
// comment whose text and voice are unchanged since the last run is not
// spoken again, so that a build after a small edit stays quick.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/riffwave.h"
#include "tools/speech/spokennotation.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kSlots = 5000;
constexpr int kWorkers = 4;
// A calm teaching pace, a little slower than espeak-ng's 175 words a minute.
constexpr const char* kRate = "150";
// Loudness of every comment (RMS, full scale 1) with its peaks kept below clipping.
constexpr double kTargetRms = 0.12;
constexpr double kMaxPeak = 0.89;

struct Job {
    int number;
    std::string text;
    std::string sum;
};

// The comment file's slots are counted by its header lines; a comment keeps
// its line breaks, which the voice reads as pauses.
std::vector<std::string> readSlots(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> slots;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            slots.emplace_back();
            continue;
        }
        if (slots.empty() || static_cast<int>(slots.size()) > kSlots) continue;
        if (!slots.back().empty()) slots.back() += '\n';
        slots.back() += line;
    }
    return slots;
}

// A written double quote is doubled in the comments; the voice reads plain
// text, and chess notation as words.
std::string spokenText(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
        out += text[i] == '\t' ? ' ' : text[i];
    }
    return SpokenNotation(out);
}

std::string checksum(const std::string& voice, const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (char c : voice + '\x01' + kRate + '\x01' + text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string relativeWave(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "%02d%c/%04d.wav", n / 100, n % 100 > 49 ? 'b' : 'a', n);
    return name;
}

bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void put(std::ofstream& o, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        o.put(static_cast<char>(v >> (8 * i) & 0xFF));
}

// Brings a take to the common loudness and writes it as 16-bit PCM.
bool normalise(const std::string& raw, const std::string& out) {
    auto wave = pm::readRiffWaveFile(raw);
    if (!wave.ok() || wave->format.bitsPerSample != 16 || wave->format.channels != 1) return false;
    const auto& bytes = wave->samples;
    std::vector<double> s(bytes.size() / 2);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8) / 32768.0;
    double sum = 0, peak = 1e-9;
    for (double v : s) {
        sum += v * v;
        peak = std::max(peak, std::abs(v));
    }
    const double rms = std::sqrt(sum / std::max<size_t>(1, s.size()));
    const double gain = std::min(kTargetRms / std::max(rms, 1e-6), kMaxPeak / peak);
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    const uint32_t rate = wave->format.samplesPerSec;
    const uint32_t data = static_cast<uint32_t>(s.size() * 2);
    o.write("RIFF", 4);
    put(o, 36 + data, 4);
    o.write("WAVEfmt ", 8);
    put(o, 16, 4);
    put(o, 1, 2);
    put(o, 1, 2);
    put(o, rate, 4);
    put(o, rate * 2, 4);
    put(o, 2, 2);
    put(o, 16, 2);
    o.write("data", 4);
    put(o, data, 4);
    for (double v : s)
        put(o,
            static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767))),
            2);
    return static_cast<bool>(o);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: pm_makespeech ESPEAK VOICE COMMENT_FILE OUTPUT_FOLDER SUMS_FILE\n");
        return 2;
    }
    const std::string espeak = argv[1], voice = argv[2], commentFile = argv[3];
    const fs::path out = argv[4];
    // What was spoken last time, comment by comment; kept in the build tree.
    const fs::path sums = argv[5];
    fs::create_directories(out);

    std::map<int, std::string> made;
    {
        std::ifstream in(sums);
        int n = 0;
        std::string sum;
        while (in >> n >> sum)
            made[n] = sum;
    }
    const std::vector<std::string> slots = readSlots(commentFile);
    std::vector<Job> jobs;
    std::map<int, std::string> wanted;
    for (int n = 0; n < static_cast<int>(slots.size()) && n < kSlots; ++n) {
        const std::string text = spokenText(slots[static_cast<size_t>(n)]);
        if (text.find_first_not_of(" \n") == std::string::npos) continue;
        const std::string sum = checksum(voice, text);
        wanted[n] = sum;
        if (made.count(n) && made[n] == sum && fs::exists(out / relativeWave(n))) continue;
        jobs.push_back({n, text, sum});
    }
    // A comment that was emptied or removed must not go on speaking.
    for (const auto& [n, sum] : made)
        if (!wanted.count(n)) fs::remove(out / relativeWave(n));

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex lock;
    auto work = [&] {
        for (size_t j; (j = next++) < jobs.size();) {
            const Job& job = jobs[j];
            const fs::path wave = out / relativeWave(job.number);
            fs::create_directories(wave.parent_path());
            const std::string text = wave.string() + ".txt", raw = wave.string() + ".raw";
            std::ofstream(text, std::ios::binary) << job.text;
            const bool ok = run({espeak, "-v", voice, "-s", kRate, "-b", "1", "-f", text, "-w", raw}) &&
                            normalise(raw, wave.string());
            fs::remove(text);
            fs::remove(raw);
            if (!ok) {
                std::lock_guard<std::mutex> g(lock);
                std::fprintf(stderr, "pm_makespeech: comment %04d could not be spoken\n", job.number);
                failed = true;
            }
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i)
        workers.emplace_back(work);
    for (std::thread& t : workers)
        t.join();
    if (failed) return 1;
    std::ofstream o(sums, std::ios::trunc);
    for (const auto& [n, sum] : wanted)
        o << n << ' ' << sum << '\n';
    return o ? 0 : 1;
}
