#pragma once
// Helpers of the libFuzzer entries, and their seed inputs. Run with PM_FUZZ_SEEDS naming a
// folder, an entry writes its seeds there and exits instead of fuzzing; the
// build does that once, so that the seeds come from our own writers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace pm::fuzz {

// File name and bytes of each seed.
using Seeds = std::vector<std::pair<std::string, std::string>>;

inline void writeSeedsWhenAsked(const std::function<Seeds()>& make) {
    const char* folder = std::getenv("PM_FUZZ_SEEDS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    int written = 0;
    for (const auto& [name, bytes] : make()) {
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write seed %s\n", name.c_str());
            std::exit(1);
        }
        ++written;
    }
    std::exit(written > 0 ? 0 : 1);
}

// A broken expectation is a finding: the run stops as on a crash, saying
// what failed (and the two texts that differ).
inline void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}
inline void requireSame(const std::string& a, const std::string& b, const char* what) {
    if (a == b) return;
    auto shown = [](const std::string& s) {
        std::string out;
        for (unsigned char c : s) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += c == '\n' || (c >= 0x20 && c < 0x7F) ? std::string(1, char(c)) : std::string(hex);
        }
        return out;
    };
    std::fprintf(stderr, "fuzz: %s\n--- first\n%s\n--- second\n%s\n", what, shown(a).c_str(), shown(b).c_str());
    std::abort();
}

// Struct values of a settings text carry a checksum that mutations nearly
// always break; each value of hex digits gets its right checksum back, so
// that the bytes reach the readers of the records.
inline std::string withStructChecksums(std::string text) {
    auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
    auto value = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        size_t v = text.find('=', at);
        size_t last = end;
        while (last > at && (text[last - 1] == '\r' || text[last - 1] == ' ')) --last;
        if (v != std::string::npos && v < last && (last - v - 1) >= 4 && (last - v - 1) % 2 == 0) {
            bool digits = true;
            for (size_t i = v + 1; i < last && digits; ++i) digits = hex(text[i]);
            if (digits) {
                unsigned sum = 0;
                for (size_t i = v + 1; i + 2 < last; i += 2) sum += unsigned(value(text[i]) * 16 + value(text[i + 1]));
                static const char digitsOf[] = "0123456789ABCDEF";
                text[last - 2] = digitsOf[(sum >> 4) & 15];
                text[last - 1] = digitsOf[sum & 15];
            }
        }
        at = end + 1;
    }
    return text;
}

// The bytes of a file (a source of the data folder), empty when unreadable.
inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A temporary file of this process for readers that take a path.
inline std::string scratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("pm_fuzz_" + std::to_string(::getpid()) + "_" + name)).string();
}

inline void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}
inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
}

} // namespace pm::fuzz
